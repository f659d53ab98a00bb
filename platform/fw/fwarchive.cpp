// The archive byte format (no windows.h).
#include "fwarchive.h"
#include "fwexcept.h"
#include <algorithm>
#include <cstring>

namespace {
// Every object starts with one of these 2-byte tags, which ReadObject decodes: 0 is NULL, 0xFFFF
// is a new class, and the 0x8000 bit marks a class index rather than an object index.
const WORD nullTag = 0;
const WORD newClassTag = 0xFFFF;
const WORD classTagFlag = 0x8000;
// Since 0x7FFF is the escape, index 0x7FFF itself cannot be a short tag, so maxShortIndex stops at
// 0x7FFE.
const WORD bigIndexTag = 0x7FFF;         // escape: a 32-bit index follows
const DWORD bigClassFlag = 0x80000000;   // in an escaped index: a class
const DWORD maxShortIndex = 0x7FFE;      // highest index in a 16-bit tag
const DWORD maxIndex = 0x3FFFFFFE;       // highest index the format allows
// A zero-size buffer would make Write loop forever, flushing nothing and copying zero bytes, so
// the constructor raises any smaller size to this.
const int minBufferSize = 16;

[[noreturn]] void fail(int cause) { AfxThrowArchiveException(cause); }
}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_pFile(file), m_nMode(mode & load) {
  m_buffer.resize(std::max(bufferSize, minBufferSize));
  // Entry 0 has neither class nor object, so KnownClass and ReadReference both refuse index 0, and
  // stream indexes, which start at 1, land directly on their entries.
  if (IsLoading()) m_loadArray.push_back({nullptr, nullptr, 0});  // index 0: NULL
}

CArchive::~CArchive() {
  if (!m_pFile) return;
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() { m_pFile = nullptr; }

// Storing: writes the buffer out. Loading: gives the file back the bytes
// read ahead but not used, so its position is where the archive stopped.
void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsStoring()) {
    FlushBuffer();
    return;
  }
  size_t unread = m_nBufEnd - m_nBufPos;
  if (unread) m_pFile->Seek(-static_cast<long>(unread), CFile::current);
  m_nBufPos = m_nBufEnd = 0;
}

void CArchive::CheckStoring() const {
  if (!m_pFile) fail(CArchiveException::generic);
  if (IsLoading()) fail(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const {
  if (!m_pFile) fail(CArchiveException::generic);
  if (IsStoring()) fail(CArchiveException::writeOnly);
}

void CArchive::FlushBuffer() {
  if (m_nBufPos) m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_nBufPos));
  m_nBufPos = 0;
}

void CArchive::FillBuffer() {
  // The positions are reset first so a throwing Read leaves an empty buffer; an end of 0
  // afterwards means the file is exhausted.
  m_nBufPos = m_nBufEnd = 0;
  m_nBufEnd = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* buffer, UINT count) {
  CheckLoading();
  BYTE* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_nBufPos == m_nBufEnd) {
      FillBuffer();
      if (m_nBufEnd == 0) break;
    }
    // Example: 10 bytes asked and 4 left in the buffer: 4 are copied, the buffer refills, and 6
    // more follow.
    size_t n = std::min<size_t>(count - done, m_nBufEnd - m_nBufPos);
    std::memcpy(out + done, m_buffer.data() + m_nBufPos, n);
    m_nBufPos += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::ReadExact(void* buffer, UINT count) {
  if (Read(buffer, count) != count) fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count) {
  CheckStoring();
  const BYTE* in = static_cast<const BYTE*>(buffer);
  while (count) {
    if (m_nBufPos == m_buffer.size()) FlushBuffer();
    size_t n = std::min<size_t>(count, m_buffer.size() - m_nBufPos);
    std::memcpy(m_buffer.data() + m_nBufPos, in, n);
    m_nBufPos += n;
    in += n;
    count -= static_cast<UINT>(n);
  }
}

DWORD CArchive::BytesRemaining() const {
  if (!m_pFile || IsStoring()) return 0;
  DWORD length = m_pFile->GetLength();
  DWORD position = m_pFile->GetPosition();
  DWORD inFile = position < length ? length - position : 0;
  return static_cast<DWORD>(m_nBufEnd - m_nBufPos) + inFile;
}

void CArchive::CheckCount(DWORD count, DWORD minItemBytes) const {
  // The product is taken in 64 bits: 0x80000000 items of 2 bytes would wrap to 0 in a DWORD and
  // pass.
  if (static_cast<unsigned long long>(count) * minItemBytes > BytesRemaining())
    fail(CArchiveException::badCount);
}

CArchive& CArchive::WriteValue(DWORD value, int bytes) {
  BYTE little[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
  Write(little, bytes);
  return *this;
}

DWORD CArchive::ReadValue(int bytes) {
  BYTE little[4] = {0, 0, 0, 0};
  ReadExact(little, bytes);
  return DWORD(little[0]) | DWORD(little[1]) << 8 | DWORD(little[2]) << 16 | DWORD(little[3]) << 24;
}

void CArchive::WriteString(const CString& s) {
  DWORD length = static_cast<DWORD>(s.GetLength());
  // 0xFF and 0xFFFF act as escapes, so lengths reaching them need the longer form. Example: length
  // 300 is FF then 2C 01; lengths of 0xFFFE and up take FF, FF FF and 4 bytes.
  if (length < 0xFF) {
    WriteValue(length, 1);
  } else if (length < 0xFFFE) {
    WriteValue(0xFF, 1);
    WriteValue(length, 2);
  } else {
    WriteValue(0xFF, 1);
    WriteValue(0xFFFF, 2);
    WriteValue(length, 4);
  }
  Write(s.c_str(), length);
}

CString CArchive::ReadString() {
  DWORD length = ReadValue(1);
  if (length == 0xFF) {
    length = ReadValue(2);
    if (length == 0xFFFF) length = ReadValue(4);
  }
  // Checked before the string is allocated, so a length larger than the data left raises badCount
  // instead of allocating it.
  CheckCount(length, 1);
  std::string text(length, '\0');
  ReadExact(text.data(), length);
  return CString(std::move(text));
}

void CArchive::WriteCount(DWORD count) {
  // Example: 70000 is written as FF FF then 70 11 01 00.
  if (count < 0xFFFF) {
    WriteValue(count, 2);
  } else {
    WriteValue(0xFFFF, 2);
    WriteValue(count, 4);
  }
}

DWORD CArchive::ReadCount() {
  DWORD count = ReadValue(2);
  return count == 0xFFFF ? ReadValue(4) : count;
}

void CArchive::WriteTag(DWORD index, bool isClass) {
  // Example: class index 5 is the tag 0x8005; object index 0x8000 is FF 7F then 00 80 00 00.
  if (index <= maxShortIndex) {
    WriteValue((isClass ? classTagFlag : 0) | index, 2);
    return;
  }
  if (index > maxIndex) fail(CArchiveException::badIndex);
  WriteValue(bigIndexTag, 2);
  WriteValue((isClass ? bigClassFlag : 0) | index, 4);
}

void CArchive::WriteObject(const CObject* object) {
  CheckStoring();
  if (!object) {
    WriteValue(nullTag, 2);
    return;
  }
  // Classes and objects share one map and one counter, keyed by address, so indexes follow the
  // order things were first written; a new class takes its index before its object, the same order
  // in which ReadNewClass and ReadObject fill m_loadArray.
  auto known = m_storeMap.find(object);
  if (known != m_storeMap.end()) {
    WriteTag(known->second, false);
    return;
  }
  const CRuntimeClass* cls = object->GetRuntimeClass();
  auto knownClass = m_storeMap.find(cls);
  if (knownClass != m_storeMap.end()) {
    WriteTag(knownClass->second, true);
  } else {
    if (!cls->m_pfnCreateObject) fail(CArchiveException::badClass);  // nobody could load it
    DWORD nameLength = static_cast<DWORD>(std::strlen(cls->m_lpszClassName));
    WriteValue(newClassTag, 2);
    WriteValue(cls->m_wSchema, 2);
    WriteValue(nameLength, 2);
    Write(cls->m_lpszClassName, nameLength);
    m_storeMap[cls] = m_nMapCount++;
  }
  // The object is registered before its Serialize, so a pointer to it met during that Serialize is
  // written as a reference instead of recursing.
  m_storeMap[object] = m_nMapCount++;
  // Storing does not change the object; Serialize serves both directions.
  const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadNewClass(UINT* schema) {
  *schema = ReadValue(2);
  DWORD nameLength = ReadValue(2);
  CheckCount(nameLength, 1);
  std::string name(nameLength, '\0');
  ReadExact(name.data(), nameLength);
  const CRuntimeClass* cls = CRuntimeClass::FromName(name.data(), name.size());
  if (!cls) fail(CArchiveException::badClass);
  m_loadArray.push_back({cls, nullptr, *schema});
  return cls;
}

const CRuntimeClass* CArchive::KnownClass(DWORD index, UINT* schema) const {
  // Only a class entry passes: index 0 and slots still loading have no class, and finished object
  // slots have an object.
  if (index >= m_loadArray.size() || !m_loadArray[index].cls || m_loadArray[index].object)
    fail(CArchiveException::badIndex);
  *schema = m_loadArray[index].schema;
  return m_loadArray[index].cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
  CheckLoading();
  WORD tag = static_cast<WORD>(ReadValue(2));
  if (tag == nullTag) return nullptr;
  UINT schema = 0;
  const CRuntimeClass* cls = nullptr;
  if (tag == newClassTag) {
    cls = ReadNewClass(&schema);
  } else {
    // A 16-bit tag, or the escape and a 32-bit one: a class or an object.
    bool isClass = tag & classTagFlag;
    // Example: 0x8003 is class index 3 and 0x0004 object index 4; for 0x7FFF the real index and
    // class bit come from the next 32 bits.
    DWORD index = tag & ~classTagFlag;
    if (tag == bigIndexTag) {
      DWORD big = ReadValue(4);
      isClass = big & bigClassFlag;
      index = big & ~bigClassFlag;
    }
    if (!isClass) return ReadReference(index, expected);
    cls = KnownClass(index, &schema);
  }
  // Tested before CreateObject, so no object is made for a wrong class.
  if (expected && !cls->IsDerivedFrom(expected)) fail(CArchiveException::badClass);

  size_t slot = m_loadArray.size();
  // The slot is reserved before Serialize so nested objects take later indexes, as on the storing
  // side; its object stays null meanwhile, so ReadReference refuses a reference to it.
  m_loadArray.push_back({nullptr, nullptr, schema});  // reserved while it loads
  CObject* object = cls->CreateObject();
  if (!object) fail(CArchiveException::badClass);
  UINT outerSchema = m_nObjectSchema;
  // Nested ReadObject calls change the schema, so each level restores the outer one, both on
  // success and on a throw.
  m_nObjectSchema = schema;
  try {
    object->Serialize(*this);
  } catch (...) {
    m_nObjectSchema = outerSchema;
    delete object;
    throw;
  }
  m_nObjectSchema = outerSchema;
  m_loadArray[slot].object = object;
  // The class is filled in only now, after the object, so KnownClass still refuses this slot.
  m_loadArray[slot].cls = cls;
  return object;
}

CObject* CArchive::ReadReference(DWORD index, const CRuntimeClass* expected) const {
  if (!m_bAllowReferences || index >= m_loadArray.size() || !m_loadArray[index].object)
    fail(CArchiveException::badIndex);
  CObject* earlier = m_loadArray[index].object;
  if (expected && !earlier->IsKindOf(expected)) fail(CArchiveException::badClass);
  return earlier;
}
