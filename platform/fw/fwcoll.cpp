// Collections (no windows.h).
#include "fwcoll.h"
#include "fwarchive.h"
#include "fwexcept.h"
#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 1)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)

namespace {
// A tagged object takes at least its 2-byte tag; a string its 1-byte prefix.
const DWORD minObjectBytes = 2;
// CheckCount treats these as the least bytes per item: a count of 1,000,000 objects needs
// 2,000,000 bytes left, or badCount is raised before any reserve.
const DWORD minStringBytes = 1;

void deleteEach(std::vector<CObject*>& objects) {
  // Sorting and removing duplicates deletes a pointer that appears twice only once; deletion
  // follows address order, not position.
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  for (CObject* o : objects) delete o;
  objects.clear();
}
}  // namespace

// ---- CObArray ----

CObArray::~CObArray() { RemoveAll(); }

void CObArray::CheckIndex(int index) const {
  if (index < 0 || index >= GetSize()) AfxThrowNotSupportedException();
}

CObject* CObArray::GetAt(int index) const {
  CheckIndex(index);
  return m_data[index];
}

CObject*& CObArray::ElementAt(int index) {
  CheckIndex(index);
  return m_data[index];
}

void CObArray::SetAt(int index, CObject* element) {
  CObject* old = ReplaceAt(index, element);
  // An owning array deletes the replaced element, unless the same pointer is stored again.
  if (m_bOwning && old != element) delete old;
}

CObject* CObArray::ReplaceAt(int index, CObject* element) {
  CheckIndex(index);
  // ReplaceAt deletes nothing: the old pointer goes back to the caller, who then owns it.
  return std::exchange(m_data[index], element);
}

void CObArray::SetAtGrow(int index, CObject* element) {
  if (index < 0) AfxThrowNotSupportedException();
  // Example: index 5 on a size-2 array grows it to size 6, with slots 2 to 4 null.
  if (index >= GetSize()) m_data.resize(index + 1, nullptr);
  SetAt(index, element);
}

int CObArray::Add(CObject* element) {
  m_data.push_back(element);
  return GetSize() - 1;
}

void CObArray::InsertAt(int index, CObject* element, int count) {
  if (index < 0 || count < 0) AfxThrowNotSupportedException();
  // Inserting past the end pads with nulls first; count copies of the same pointer are then
  // inserted.
  if (index > GetSize()) m_data.resize(index, nullptr);
  m_data.insert(m_data.begin() + index, count, element);
}

void CObArray::RemoveAt(int index, int count) {
  // Written as count > size - index so index + count cannot overflow; the range is checked before
  // anything is deleted.
  if (count < 0 || index < 0 || count > GetSize() - index) AfxThrowNotSupportedException();
  if (m_bOwning)
    for (int i = index; i < index + count; ++i) delete m_data[i];
  m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
}

CObject* CObArray::DetachAt(int index) {
  // The element is removed without being deleted, so the caller takes ownership.
  CObject* element = GetAt(index);
  m_data.erase(m_data.begin() + index);
  return element;
}

void CObArray::RemoveAll() {
  if (m_bOwning) deleteEach(m_data);
  m_data.clear();
}

void CObArray::SetSize(int newSize) {
  if (newSize < 0) AfxThrowNotSupportedException();
  // Shrinking goes through RemoveAt so an owning array deletes the dropped elements; growing pads
  // with nulls.
  if (newSize < GetSize())
    RemoveAt(newSize, GetSize() - newSize);
  else
    m_data.resize(newSize, nullptr);
}

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_data.size()));
    // WriteObject turns null elements into the NULL tag and a repeated pointer into a reference.
    for (CObject* element : m_data) ar.WriteObject(element);
    return;
  }
  // Old contents are cleared first, and deleted if owning, so after a failed load the array is
  // empty.
  RemoveAll();
  DWORD count = ar.ReadCount();
  ar.CheckCount(count, minObjectBytes);
  std::vector<CObject*> loaded;
  loaded.reserve(count);
  try {
    for (DWORD i = 0; i < count; ++i) loaded.push_back(ar.ReadObject(m_pElementClass));
  } catch (...) {
    // Objects read so far are deleted whatever m_bOwning says; with references allowed one object
    // can appear twice, which deleteEach frees once.
    deleteEach(loaded);
    throw;
  }
  m_data.swap(loaded);
}

// ---- CStringArray ----

void CStringArray::CheckIndex(int index) const {
  if (index < 0 || index >= GetSize()) AfxThrowNotSupportedException();
}

const CString& CStringArray::GetAt(int index) const {
  CheckIndex(index);
  return m_data[index];
}

CString& CStringArray::ElementAt(int index) {
  CheckIndex(index);
  return m_data[index];
}

void CStringArray::SetAt(int index, const CString& text) { ElementAt(index) = text; }

void CStringArray::SetAtGrow(int index, const CString& text) {
  if (index < 0) AfxThrowNotSupportedException();
  if (index >= GetSize()) m_data.resize(index + 1);
  m_data[index] = text;
}

int CStringArray::Add(const CString& text) {
  m_data.push_back(text);
  return GetSize() - 1;
}

void CStringArray::InsertAt(int index, const CString& text, int count) {
  if (index < 0 || count < 0) AfxThrowNotSupportedException();
  if (index > GetSize()) m_data.resize(index);
  m_data.insert(m_data.begin() + index, count, text);
}

void CStringArray::RemoveAt(int index, int count) {
  if (count < 0 || index < 0 || count > GetSize() - index) AfxThrowNotSupportedException();
  m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
}

void CStringArray::SetSize(int newSize) {
  if (newSize < 0) AfxThrowNotSupportedException();
  m_data.resize(newSize);
}

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD>(m_data.size()));
    for (const CString& text : m_data) ar << text;
    return;
  }
  DWORD count = ar.ReadCount();
  ar.CheckCount(count, minStringBytes);
  std::vector<CString> loaded;
  // Strings load into a separate vector swapped in at the end, so a failed load leaves the old
  // contents untouched.
  loaded.reserve(count);
  for (DWORD i = 0; i < count; ++i) loaded.push_back(ar.ReadString());
  m_data.swap(loaded);
}

// ---- CMapStringToString ----

CMapStringToString::CMapStringToString(int blockSize) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {
  // The bucket count then stays fixed unless InitHashTable is called while the map is empty, so
  // the modulo in lookups never divides by zero.
  InitHashTable(17);
}

CMapStringToString::~CMapStringToString() {
  // Every node lives in a block from NewNode, so freeing the blocks frees all nodes and their
  // strings.
  for (Node* block : m_blocks) delete[] block;
}

UINT CMapStringToString::HashKey(const char* key) {
  UINT hash = 0;
  // hash = hash * 33 + byte; example: "ab" gives 97, then 97 * 33 + 98 = 3299.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) hash = (hash << 5) + hash + *p;
  return hash;
}

void CMapStringToString::InitHashTable(UINT buckets) {
  // Refused once entries exist, because they sit in buckets chosen by the old size; 0 is refused
  // to keep the modulo valid.
  if (m_nCount != 0 || buckets == 0) return;
  m_buckets.assign(buckets, nullptr);
}

CMapStringToString::Node* CMapStringToString::Find(const char* key, UINT hash) const {
  for (Node* n = m_buckets[hash % m_buckets.size()]; n; n = n->nextInBucket)
    if (n->hash == hash && n->key == key) return n;
  return nullptr;
}

CMapStringToString::Node* CMapStringToString::NewNode() {
  if (!m_freeList) {
    // Reserving first means push_back cannot throw after the block is allocated, so the block
    // cannot leak.
    m_blocks.reserve(m_blocks.size() + 1);
    Node* block = new Node[m_nBlockSize];
    m_blocks.push_back(block);
    // Nodes are threaded onto the free list through nextInBucket, last to first, so block[0] is
    // handed out first.
    for (int i = m_nBlockSize - 1; i >= 0; --i) {
      block[i].nextInBucket = m_freeList;
      m_freeList = &block[i];
    }
  }
  Node* node = m_freeList;
  m_freeList = node->nextInBucket;
  return node;
}

void CMapStringToString::FreeNode(Node* node) {
  // A freed node drops its text but stays in its block; memory is returned only by the destructor.
  node->key.Empty();
  node->value.Empty();
  node->nextInBucket = m_freeList;
  m_freeList = node;
}

BOOL CMapStringToString::Lookup(const char* key, CString& value) const {
  if (!key) return FALSE;
  Node* n = Find(key, HashKey(key));
  if (!n) return FALSE;
  value = n->value;
  return TRUE;
}

void CMapStringToString::SetAt(const char* key, const char* value) { (*this)[key] = value; }

CString& CMapStringToString::operator[](const char* key) {
  // A null key is stored as the empty string.
  if (!key) key = "";
  UINT hash = HashKey(key);
  if (Node* n = Find(key, hash)) return n->value;
  // The key is copied before NewNode so a throwing copy leaves the free list untouched.
  CString keyCopy(key);
  Node* n = NewNode();
  n->key = std::move(keyCopy);
  n->hash = hash;
  Node*& bucket = m_buckets[hash % m_buckets.size()];
  n->nextInBucket = bucket;
  // A new node goes to the head of its bucket chain and the tail of the order list, so iteration
  // follows insertion order.
  bucket = n;
  n->prevInOrder = m_last;
  n->nextInOrder = nullptr;
  (m_last ? m_last->nextInOrder : m_first) = n;
  m_last = n;
  ++m_nCount;
  return n->value;
}

BOOL CMapStringToString::RemoveKey(const char* key) {
  if (!key) return FALSE;
  UINT hash = HashKey(key);
  // Walking link pointers lets a head node and a middle node be unlinked the same way.
  for (Node** link = &m_buckets[hash % m_buckets.size()]; *link; link = &(*link)->nextInBucket) {
    Node* n = *link;
    if (n->hash != hash || !(n->key == key)) continue;
    *link = n->nextInBucket;
    (n->prevInOrder ? n->prevInOrder->nextInOrder : m_first) = n->nextInOrder;
    (n->nextInOrder ? n->nextInOrder->prevInOrder : m_last) = n->prevInOrder;
    FreeNode(n);
    --m_nCount;
    return TRUE;
  }
  return FALSE;
}

void CMapStringToString::RemoveAll() {
  // Nodes go back to the free list; blocks and the bucket count are kept.
  while (m_first) {
    Node* n = m_first;
    m_first = n->nextInOrder;
    FreeNode(n);
  }
  m_last = nullptr;
  m_nCount = 0;
  std::fill(m_buckets.begin(), m_buckets.end(), nullptr);
}

POSITION CMapStringToString::GetStartPosition() const {
  // A POSITION is a node pointer; null means the end, and GetNextAssoc throws on it.
  return reinterpret_cast<POSITION>(m_first);
}

void CMapStringToString::GetNextAssoc(POSITION& pos, CString& key, CString& value) const {
  Node* n = reinterpret_cast<Node*>(pos);
  if (!n) AfxThrowNotSupportedException();
  key = n->key;
  value = n->value;
  pos = reinterpret_cast<POSITION>(n->nextInOrder);
}

// ---- CMapStringToOb ----

CMapStringToOb::~CMapStringToOb() { RemoveAll(); }

UINT CMapStringToOb::HashKey(const char* key) {
  UINT hash = 2166136261u;
  // 32-bit FNV-1a.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p) hash = (hash ^ *p) * 16777619u;
  return hash;
}

CMapStringToOb::Node* CMapStringToOb::Find(const char* key, UINT hash) const {
  // The table is empty until the first SetAt and again after RemoveAll, so the modulo needs this
  // guard.
  if (m_buckets.empty()) return nullptr;
  for (Node* n = m_buckets[hash % m_buckets.size()]; n; n = n->nextInBucket)
    if (n->hash == hash && n->key == key) return n;
  return nullptr;
}

void CMapStringToOb::Rehash(size_t buckets) {
  std::vector<Node*> table(buckets, nullptr);
  // Chains are rebuilt from the order list, so only bucket links change; the new table replaces
  // the old only when complete.
  for (Node* n = m_first; n; n = n->nextInOrder) {
    Node*& head = table[n->hash % buckets];
    n->nextInBucket = head;
    head = n;
  }
  m_buckets.swap(table);
}

BOOL CMapStringToOb::Lookup(const char* key, CObject*& value) const {
  if (!key) return FALSE;
  Node* n = Find(key, HashKey(key));
  if (!n) return FALSE;
  value = n->value;
  return TRUE;
}

void CMapStringToOb::SetAt(const char* key, CObject* value) {
  if (!key) key = "";
  UINT hash = HashKey(key);
  if (Node* n = Find(key, hash)) {
    // The map owns its values: an existing value is deleted when replaced, unless it is the same
    // pointer.
    if (n->value != value) delete n->value;
    n->value = value;
    return;
  }
  // Everything that can fail happens before the map changes.
  if (size_t(m_nCount) + 1 > m_buckets.size()) Rehash(m_buckets.empty() ? 17 : m_buckets.size() * 2 + 1);
  Node* n = new Node{nullptr, m_last, nullptr, hash, CString(key), value};
  Node*& head = m_buckets[hash % m_buckets.size()];
  n->nextInBucket = head;
  head = n;
  (m_last ? m_last->nextInOrder : m_first) = n;
  m_last = n;
  ++m_nCount;
}

void CMapStringToOb::Unlink(Node* node) {
  (node->prevInOrder ? node->prevInOrder->nextInOrder : m_first) = node->nextInOrder;
  (node->nextInOrder ? node->nextInOrder->prevInOrder : m_last) = node->prevInOrder;
  --m_nCount;
}

BOOL CMapStringToOb::RemoveKey(const char* key) {
  if (!key || m_buckets.empty()) return FALSE;
  UINT hash = HashKey(key);
  for (Node** link = &m_buckets[hash % m_buckets.size()]; *link; link = &(*link)->nextInBucket) {
    Node* n = *link;
    if (n->hash != hash || !(n->key == key)) continue;
    *link = n->nextInBucket;
    Unlink(n);
    // The value is deleted with its node, as the map owns it.
    delete n->value;
    delete n;
    return TRUE;
  }
  return FALSE;
}

void CMapStringToOb::RemoveAll() {
  while (m_first) {
    Node* n = m_first;
    m_first = n->nextInOrder;
    delete n->value;
    delete n;
  }
  m_last = nullptr;
  m_nCount = 0;
  // With the table cleared, the next SetAt starts again at 17 buckets.
  m_buckets.clear();
}

void CMapStringToOb::GetNextAssoc(POSITION& pos, CString& key, CObject*& value) const {
  Node* n = reinterpret_cast<Node*>(pos);
  if (!n) AfxThrowNotSupportedException();
  key = n->key;
  value = n->value;
  pos = reinterpret_cast<POSITION>(n->nextInOrder);
}

CObject* CMapStringToOb::GetNextValue(POSITION& pos) const {
  Node* n = reinterpret_cast<Node*>(pos);
  if (!n) AfxThrowNotSupportedException();
  // Returns the value and moves pos on without copying the key.
  pos = reinterpret_cast<POSITION>(n->nextInOrder);
  return n->value;
}
