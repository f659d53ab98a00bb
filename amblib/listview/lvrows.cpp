/*
 * Keeps the header list box's rows in a vector indexed by key, where a freed slot stays in place
 * with its used flag cleared. Freed keys go on a stack, and Add takes the most recently freed one
 * first. Every accessor goes through Find, which checks the range and the used flag. Compare sorts
 * texts by column, and CopyDisplayText copies into the list view's fixed-size text buffers.
 */
#include "lvrows.h"

#include <cstring>

int CHeaderRows::Add() {
  int key;
  // Last freed, first reused: after removing 3 and then 5, Add returns 5 and then 3.
  if (!m_freeKeys.empty()) {
    key = m_freeKeys.back();
    m_freeKeys.pop_back();
  } else {
    // With no free key, the key is the next slot: 4 slots give key 4.
    key = int(m_rows.size());
    m_rows.emplace_back();
  }
  m_rows[size_t(key)].used = true;
  ++m_nCount;
  return key;
}

bool CHeaderRows::Remove(int key) {
  Row* row = Find(key);
  // A key that is unknown or already freed fails here, so no key enters m_freeKeys twice.
  if (!row) return false;
  *row = Row();
  // The slot was just reset (used false, texts dropped), so the stale key finds nothing until Add
  // reuses it.
  m_freeKeys.push_back(key);
  --m_nCount;
  return true;
}

void CHeaderRows::RemoveAll() {
  // Keys restart at 0 after this.
  m_rows.clear();
  m_freeKeys.clear();
  m_nCount = 0;
}

bool CHeaderRows::IsRow(int key) const { return Find(key) != nullptr; }

const CHeaderRows::Row* CHeaderRows::Find(int key) const {
  if (key < 0 || size_t(key) >= m_rows.size() || !m_rows[size_t(key)].used) return nullptr;
  return &m_rows[size_t(key)];
}

CHeaderRows::Row* CHeaderRows::Find(int key) {
  // Shares the const version's range and used checks.
  return const_cast<Row*>(static_cast<const CHeaderRows*>(this)->Find(key));
}

const CString* CHeaderRows::Text(int key, int column) const {
  const Row* row = Find(key);
  if (!row || column < 0 || size_t(column) >= row->texts.size()) return nullptr;
  return &row->texts[size_t(column)];
}

bool CHeaderRows::SetText(int key, int column, const CString& text, int columnCount) {
  Row* row = Find(key);
  // With columnCount 3, columns 0 to 2 are accepted and 3 is refused; column 0 is accepted even
  // when columnCount is 0.
  if (!row || column < 0 || (column > 0 && column >= columnCount)) return false;
  // Gaps fill with empty strings: setting column 2 on a row holding only a label makes three
  // texts, column 1 empty.
  if (size_t(column) >= row->texts.size()) row->texts.resize(size_t(column) + 1);
  row->texts[size_t(column)] = text;
  return true;
}

long CHeaderRows::Value(int key) const {
  const Row* row = Find(key);
  return row ? row->value : 0;
}

bool CHeaderRows::SetValue(int key, long value) {
  Row* row = Find(key);
  if (!row) return false;
  row->value = value;
  return true;
}

namespace {
// Only a to z fold to upper case, so bytes above 127 compare as they are.
int FoldCase(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

int CompareTexts(const char* a, const char* b, long mode) {
  for (;; ++a, ++b) {
    int ca = mode == CHeaderRows::ByteOrder ? int(static_cast<unsigned char>(*a)) : FoldCase(static_cast<unsigned char>(*a));
    int cb = mode == CHeaderRows::ByteOrder ? int(static_cast<unsigned char>(*b)) : FoldCase(static_cast<unsigned char>(*b));
    // Stops at the first difference or the shared terminator: "abc" against "ABD", ignoring case,
    // gives 'C' - 'D' = -1.
    if (ca != cb || ca == 0) return ca - cb;
  }
}
} // namespace

int CHeaderRows::Compare(int keyA, int keyB, int column, long mode, bool descending) const {
  const CString* a = Text(keyA, column);
  const CString* b = Text(keyB, column);
  // A missing text compares as "", which sorts before any non-empty text.
  int result = CompareTexts(a ? static_cast<const char*>(*a) : "", b ? static_cast<const char*>(*b) : "", mode);
  // Clamped to -1, 0 or 1 so that negating it is exact.
  result = result < 0 ? -1 : result > 0;
  return descending ? -result : result;
}

namespace amb {
void CopyDisplayText(const char* text, char* buffer, int size) {
  if (!buffer || size < 1) return;
  size_t length = text ? std::strlen(text) : 0;
  // Size 4 with "hello" copies "hel" and the terminator.
  if (length > size_t(size - 1)) length = size_t(size - 1);
  if (length) std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}
} // namespace amb
