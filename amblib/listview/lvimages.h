// The header list box's pictures: two image lists, one of the large icon
// size (the normal view) and one 16 x 16 (small icons, list and report
// views), kept in step: image i of one is image i of the other. The object
// owns both lists; the list view only shows them.
//
// comctl32's image list functions are bound when first used, so loading
// amblib does not load comctl32 (see amb::SystemFunction).
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "fwcore.h"
#include "picture.h"

class CImageListPair {
public:
  CImageListPair() = default;
  ~CImageListPair() { Release(); }
  CImageListPair(const CImageListPair&) = delete;
  CImageListPair& operator=(const CImageListPair&) = delete;

  HIMAGELIST Large() const { return large_; }
  HIMAGELIST Small() const { return small_; }
  bool Exists() const { return large_ != nullptr; }

  // Creates both lists, empty, unless they exist; false when they cannot
  // be made (comctl32 missing, no memory).
  bool Ensure();
  // Destroys both lists. The list view must have let go of them first.
  void Release();

  // Images in each list; 0 while there are none.
  int Count() const;
  // Adds the picture to both lists, drawn at each list's size; NULL (or a
  // picture that cannot be drawn) adds a blank image. The new index, -1
  // when it could not be added to both.
  int Add(const amb::CPicture* picture);
  bool Replace(int index, const amb::CPicture* picture);
  // Out-of-range indexes are refused (the system would take -1 for all).
  bool Remove(int index);
  bool RemoveAll();

  // New lists holding one image per file: image i of the large list from
  // large[i], of the small one from small[i]; where one array names no
  // file at i the other's file serves both lists. A file that does not
  // load leaves a blank image, so later indexes hold. No files: no lists.
  void LoadFiles(const CStringArray& large, const CStringArray& small);

private:
  int AddPair(const amb::CPicture* large, const amb::CPicture* small);

  HIMAGELIST large_ = nullptr;  // the large icon size
  HIMAGELIST small_ = nullptr;  // 16 x 16
};
