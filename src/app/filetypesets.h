#pragma once

#include "framework/filetypes.h"

// The two sets of file type descriptions registered at start-up. Each accessor answers its entry's
// description (shared), or none before the registration.
namespace FileTypes {
fw::FileTypePtr Text();
fw::FileTypePtr SpecialFolder();
fw::FileTypePtr ImageXQuicktime();
fw::FileTypePtr ImageJpeg();
fw::FileTypePtr ImageXTiff();
fw::FileTypePtr ImageTiff();
fw::FileTypePtr ImagePict();
fw::FileTypePtr ImageXPict();
fw::FileTypePtr SpecialAny();
fw::FileTypePtr ImageXPhotoshop();
fw::FileTypePtr ImageGif();
} // namespace FileTypes

namespace fileTypes1 {
fw::FileTypePtr Pdf();
fw::FileTypePtr Jpeg();
fw::FileTypePtr Png();
fw::FileTypePtr ImageGif();
fw::FileTypePtr ImageJpeg2000();
fw::FileTypePtr ImagePict();
fw::FileTypePtr ImageTiff();
fw::FileTypePtr ImageXBmp();
fw::FileTypePtr ImageXMacpict();
fw::FileTypePtr ImageXPict();
fw::FileTypePtr ImageXPng();
fw::FileTypePtr ImageXQuicktime();
fw::FileTypePtr ImageXRgb();
fw::FileTypePtr ImageXSgi();
fw::FileTypePtr ImageXTarga();
fw::FileTypePtr ImageXTiff();
fw::FileTypePtr ImageXPbm();
fw::FileTypePtr ImagePsd();
fw::FileTypePtr SpecialFolder();
fw::FileTypePtr Any();
fw::FileTypePtr Untitled();
} // namespace fileTypes1

// Registers `FileTypes`, then `fileTypes1`, entry by entry in table order.
void registerFileTypeSets();
