/*
 * Holds two fixed tables of file type descriptions. Each row gives a type name, its
 * semicolon-separated extensions, two four-character codes and a slot for the registered
 * description. registerSet turns every row, in table order, into a new fw::FileType, stores it in
 * the row's slot and registers it. The accessors answer a slot by fixed index, so they give null
 * until registerFileTypeSets has run. Several type names, such as image/jpeg, appear in both
 * tables with different extension lists, and each copy is registered on its own.
 */
#include "app/filetypesets.h"

#include "framework/errors.h"

#include <array>

namespace {

// One table row: four static texts, converted when registered, and the slot, the only part that
// changes.
struct Entry {
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
    fw::FileTypePtr member; // none until registered
};

// Registration order within each set is the order of these tables.
std::array<Entry, 11> fileTypesEntries = {{
    {"text", "", "TEXT", "R*ch", nullptr},
    {"special/folder", "", "fold", "MACS", nullptr},
    {"image/x-quicktime", ".qtif;.qti", "qtif", "ogle", nullptr},
    {"image/jpeg", ".jfif;.jpe;.jpeg;.jpg;JPG;JPEG", "JPEG", "prvw", nullptr},
    {"image/x-tiff", ".tif;.tiff", "TIFF", "ogle", nullptr},
    {"image/tiff", ".jfx;.tif;.tiff", "TIFF", "????", nullptr},
    {"image/pict", ".pict;.pic;.pct", "PICT", "????", nullptr},
    {"image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????", nullptr},
    {"special/any", "", "????", "????", nullptr},
    {"image/x-photoshop", ".psd", "8BPS", "8BIM", nullptr},
    {"image/gif", ".gif", "GIFf", "prvw", nullptr},
}};

// The second set; its row order is also the index order of the fileTypes1 accessors, e.g. row 20,
// image/jpg-stereo with ".jps" and empty codes, is answered by Untitled().
std::array<Entry, 21> fileTypes1Entries = {{
    {"application/pdf", ".pdf", "PDF ", "prvw", nullptr},
    {"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", nullptr},
    {"image/png", ".png", "PNGf", "ogle", nullptr},
    {"image/gif", ".gif", "GIFf", "prvw", nullptr},
    {"image/jpeg2000", ".jp2;.jpf", "jp2 ", "ogle", nullptr},
    {"image/pict", ".pict;.pic;.pct", "PICT", "ttxt", nullptr},
    {"image/tiff", ".jfx;.tif;.tiff", "TIFF", "????", nullptr},
    {"image/x-bmp", ".bmp;.dib", "BMPf", "ogle", nullptr},
    {"image/x-macpict", ".pict", "PICT", "text", nullptr},
    {"image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????", nullptr},
    {"image/x-png", ".png", "PNGf", "ogle", nullptr},
    {"image/x-quicktime", ".qtif;.qti", "qtif", "ogle", nullptr},
    {"image/x-rgb", ".rgb;.rgba", ".SGI", "prvw", nullptr},
    {"image/x-sgi", ".sgi;.rgb", ".SGI", "ogle", nullptr},
    {"image/x-targa", ".targa;.tga", "TPIC", "ogle", nullptr},
    {"image/x-tiff", ".tif;.tiff", "TIFF", "ogle", nullptr},
    {"image/pbm", ".pbm", "PPGM", "GKON", nullptr},
    {"image/psd", "psd", "8BPS", "8BIM", nullptr},
    {"special/folder", "", "fold", "MACS", nullptr},
    {"special/any", "", "????", "????", nullptr},
    {"image/jpg-stereo", ".jps", "", "", nullptr},
}};

// A template over the table size, so the 11-row and 21-row tables share one loop.
template <std::size_t N>
void registerSet(std::array<Entry, N>& entries)
{
    for (Entry& entry : entries) {
        // A fresh description replaces whatever the slot held, so running the registration again
        // gives the accessors new objects.
        entry.member = std::make_shared<fw::FileType>();
        entry.member->Name = QString::fromUtf8(entry.name);
        entry.member->Extensions = QString::fromUtf8(entry.extensions);
        entry.member->MacType = QString::fromUtf8(entry.macType);
        entry.member->MacCreator = QString::fromUtf8(entry.macCreator);
        // Every entry leaves the MIME type and conformance empty; the MIME-like text sits in Name
        // only.
        entry.member->MimeType = QString();
        entry.member->Imported = true;
        entry.member->ConformsTo = QString();
        // Each description is registered right after it is filled, one entry at a time in table
        // order.
        fw::FileTypeRegistry::Register(entry.member);
    }
}

} // namespace

namespace FileTypes {
// Each accessor is bound to a row position, so inserting or reordering a table row shifts every
// accessor after it; table and accessors must change together.
fw::FileTypePtr Text() { return fileTypesEntries[0].member; }
fw::FileTypePtr SpecialFolder() { return fileTypesEntries[1].member; }
fw::FileTypePtr ImageXQuicktime() { return fileTypesEntries[2].member; }
fw::FileTypePtr ImageJpeg() { return fileTypesEntries[3].member; }
fw::FileTypePtr ImageXTiff() { return fileTypesEntries[4].member; }
fw::FileTypePtr ImageTiff() { return fileTypesEntries[5].member; }
fw::FileTypePtr ImagePict() { return fileTypesEntries[6].member; }
fw::FileTypePtr ImageXPict() { return fileTypesEntries[7].member; }
fw::FileTypePtr SpecialAny() { return fileTypesEntries[8].member; }
fw::FileTypePtr ImageXPhotoshop() { return fileTypesEntries[9].member; }
fw::FileTypePtr ImageGif() { return fileTypesEntries[10].member; }
} // namespace FileTypes

namespace fileTypes1 {
// Same rule for the second table, e.g. Jpeg() answers row 1, image/jpeg with four extensions.
fw::FileTypePtr Pdf() { return fileTypes1Entries[0].member; }
fw::FileTypePtr Jpeg() { return fileTypes1Entries[1].member; }
fw::FileTypePtr Png() { return fileTypes1Entries[2].member; }
fw::FileTypePtr ImageGif() { return fileTypes1Entries[3].member; }
fw::FileTypePtr ImageJpeg2000() { return fileTypes1Entries[4].member; }
fw::FileTypePtr ImagePict() { return fileTypes1Entries[5].member; }
fw::FileTypePtr ImageTiff() { return fileTypes1Entries[6].member; }
fw::FileTypePtr ImageXBmp() { return fileTypes1Entries[7].member; }
fw::FileTypePtr ImageXMacpict() { return fileTypes1Entries[8].member; }
fw::FileTypePtr ImageXPict() { return fileTypes1Entries[9].member; }
fw::FileTypePtr ImageXPng() { return fileTypes1Entries[10].member; }
fw::FileTypePtr ImageXQuicktime() { return fileTypes1Entries[11].member; }
fw::FileTypePtr ImageXRgb() { return fileTypes1Entries[12].member; }
fw::FileTypePtr ImageXSgi() { return fileTypes1Entries[13].member; }
fw::FileTypePtr ImageXTarga() { return fileTypes1Entries[14].member; }
fw::FileTypePtr ImageXTiff() { return fileTypes1Entries[15].member; }
fw::FileTypePtr ImageXPbm() { return fileTypes1Entries[16].member; }
fw::FileTypePtr ImagePsd() { return fileTypes1Entries[17].member; }
fw::FileTypePtr SpecialFolder() { return fileTypes1Entries[18].member; }
fw::FileTypePtr Any() { return fileTypes1Entries[19].member; }
fw::FileTypePtr Untitled() { return fileTypes1Entries[20].member; }
} // namespace fileTypes1

void registerFileTypeSets()
{
    // The first set is registered before the second, so a type name found in both is registered
    // twice, once from each.
    registerSet(fileTypesEntries);
    registerSet(fileTypes1Entries);
}
