// The rows of a header list box: each row's texts (index 0 its label, the
// others its sub-items) and the application's value, under a key that the
// list view item carries as its data.
//
// A row keeps its key for its whole life: inserting or deleting other rows
// never renumbers it, and a freed key is reused by a later row. Every
// look-up checks the key, so a stale or foreign key finds no row (no text,
// compares as empty) instead of another row's texts. No windows.h.
#pragma once
#include "fwstring.h"

#include <vector>

class CHeaderRows {
public:
  // Adds an empty row; its key.
  int Add();
  // Frees the row; false when there is no row with that key.
  bool Remove(int key);
  void RemoveAll();
  bool IsRow(int key) const;
  int Count() const { return m_nCount; }

  // The row's text in `column`; NULL when the row is unknown or holds no
  // text there (fewer texts than columns).
  const CString* Text(int key, int column) const;
  // Stores the text, growing the row's text array up to `column`. Refused
  // (false) for an unknown row and for a column that is negative or at or
  // beyond `columnCount`; column 0, the label, is always accepted.
  bool SetText(int key, int column, const CString& text, int columnCount);

  // The application's value of the row (0 for an unknown row).
  long Value(int key) const;
  bool SetValue(int key, long value);

  enum SortMode { CaseInsensitive = 0, ByteOrder = 1 };
  // Compares two rows' texts in `column`; a missing text (or row, or a
  // column out of range) is empty. Mode 1 compares bytes as unsigned
  // characters, any other mode ignores the case of ASCII letters.
  // Negative, 0 or positive; negated when `descending`.
  int Compare(int keyA, int keyB, int column, long mode, bool descending) const;

private:
  struct Row {
    bool used = false;
    long value = 0;
    std::vector<CString> texts;
  };
  const Row* Find(int key) const;
  Row* Find(int key);

  std::vector<Row> m_rows;     // by key
  std::vector<int> m_freeKeys; // keys of freed rows, reused first
  int m_nCount = 0;
};

namespace amb {
// Copies `text` into a list view's text buffer: at most size - 1
// characters and a terminator. Nothing happens for a NULL buffer or a size
// below 1 (the list view may pass both).
void CopyDisplayText(const char* text, char* buffer, int size);
} // namespace amb
