// The header list box's sort state: the column of the last sort (-1: none
// yet) and its order. A header click on that column flips the order, on
// another column starts ascending. The column and order the application
// sets are the same state, so a sort it asks for (AmbLVSortItems) counts
// as the last sort: a later click on that header flips it. No windows.h.
#pragma once

class CHeaderSortState {
public:
  enum Order { Ascending = 0, Descending = 1 };

  // Applies a click on `column`'s header; the column to sort by.
  int Click(int column) {
    m_nOrder = column == m_nColumn && m_nOrder == Ascending ? Descending : Ascending;
    m_nColumn = column;
    return column;
  }

  int Column() const { return m_nColumn; }
  int Order() const { return m_nOrder; }
  bool IsDescending() const { return m_nOrder == Descending; }
  void SetColumn(int column) { m_nColumn = column; }
  // Any order other than Descending sorts ascending.
  void SetOrder(int order) { m_nOrder = order == Descending ? Descending : Ascending; }

private:
  int m_nColumn = -1;        // the column of the last sort
  int m_nOrder = Ascending;  // of the last sort
};
