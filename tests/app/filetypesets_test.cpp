/*
 * Checks the file-type registry that registerFileTypeSets fills: the set accessors stay null until
 * registration and then return one shared entry each. The 32 entries arrive in a fixed order, with
 * the FileTypes set ahead of fileTypes1. FileTypeRegistry::matches accepts a path for a
 * semicolon-separated list of type names. The tests share the process-wide registry, so the second
 * test reads what the first one registered, and only the last test registers by itself when it
 * finds the registry empty.
 */
#include "app/filetypesets.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

using fw::FileTypeRegistry;

// Runs before anything has registered, so the accessors of both sets must still be null; after
// registerFileTypeSets an accessor returns the same pointer when called twice.
TEST(FileTypeSetsTest, AccessorsAreNoneBeforeTheRegistrationAndSharedAfterIt)
{
    EXPECT_EQ(FileTypes::ImageJpeg(), nullptr);
    EXPECT_EQ(fileTypes1::Untitled(), nullptr);

    registerFileTypeSets();

    ASSERT_NE(FileTypes::ImageJpeg(), nullptr);
    EXPECT_EQ(FileTypes::ImageJpeg(), FileTypes::ImageJpeg());
    // The registry's first entry comes from FileTypes and its last from fileTypes1, so FileTypes
    // is registered ahead of fileTypes1.
    EXPECT_EQ(FileTypeRegistry::registered().front(), FileTypes::Text());
    EXPECT_EQ(FileTypeRegistry::registered().back(), fileTypes1::Untitled());
}

// Registers nothing itself and reads the registry that the first test filled, so it depends on
// that test having run first.
TEST(FileTypeSetsTest, RegistersAllEntriesInOrderWithTheirOddities)
{
    const auto& all = FileTypeRegistry::registered();
    // 11 entries from FileTypes plus 21 from fileTypes1.
    ASSERT_EQ(all.size(), 32u);

    QStringList names;
    for (const auto& type : all) {
        names << type->Name;
        // Every entry in either set is marked imported and carries neither a MIME type nor a
        // ConformsTo list.
        EXPECT_TRUE(type->Imported);
        EXPECT_TRUE(type->MimeType.isEmpty());
        EXPECT_TRUE(type->ConformsTo.isEmpty());
    }
    EXPECT_EQ(names.mid(0, 4), QStringList({"text", "special/folder", "image/x-quicktime", "image/jpeg"}));
    // Index 11 is the first entry of fileTypes1, right after the 11 entries of FileTypes.
    EXPECT_EQ(names.at(11), QStringLiteral("application/pdf"));
    // Each of these nine names is registered once in each set, e.g. image/jpeg at index 3 by
    // FileTypes::ImageJpeg and again at index 12 by fileTypes1::Jpeg, so a name alone does not
    // pick out one entry.
    for (const char* twice : {"image/jpeg", "image/gif", "image/pict", "image/tiff", "image/x-pict",
                              "image/x-quicktime", "image/x-tiff", "special/folder", "special/any"})
        EXPECT_EQ(names.count(QString::fromUtf8(twice)), 2) << twice;

    // This entry lists two extensions without a leading dot next to the dotted ones, while
    // fileTypes1::Jpeg has only the four dotted ones.
    EXPECT_EQ(FileTypes::ImageJpeg()->Extensions, QStringLiteral(".jfif;.jpe;.jpeg;.jpg;JPG;JPEG"));
    EXPECT_EQ(fileTypes1::ImagePsd()->Extensions, QStringLiteral("psd"));
    // An entry's Name need not follow its accessor's name, as here.
    EXPECT_EQ(fileTypes1::ImageXPbm()->Name, QStringLiteral("image/pbm"));
    EXPECT_EQ(fileTypes1::Pdf()->MacType, QStringLiteral("PDF "));
    EXPECT_EQ(fileTypes1::ImageXRgb()->MacType, QStringLiteral(".SGI"));
    // The last entry has empty type and creator codes, and the special/any entry has no
    // extensions.
    EXPECT_TRUE(fileTypes1::Untitled()->MacType.isEmpty());
    EXPECT_TRUE(fileTypes1::Untitled()->MacCreator.isEmpty());
    EXPECT_TRUE(FileTypes::SpecialAny()->Extensions.isEmpty());
    // Entries with the same name keep their own codes: the two image/pict entries differ in
    // creator.
    EXPECT_EQ(FileTypes::ImagePict()->MacCreator, QStringLiteral("????"));
    EXPECT_EQ(fileTypes1::ImagePict()->MacCreator, QStringLiteral("ttxt"));
}

// Each case pairs a semicolon-separated list of type names with a path and the result
// FileTypeRegistry::matches must give.
TEST(FileTypeSetsTest, DropsAndDialogsMatchItemsByTypeName)
{
    testing_support::TempFolder folder;
    const QString dir = folder.makeFolder(QStringLiteral("photos"));
    const QString jpg = folder.write(QStringLiteral("a.jpg"), "x");
    const QString upper = folder.write(QStringLiteral("B.JPEG"), "x");
    const QString png = folder.write(QStringLiteral("c.png"), "x");
    const QString psd = folder.write(QStringLiteral("d.psd"), "x");
    const QString text = folder.write(QStringLiteral("notes.txt"), "x");
    // Six type names separated by semicolons; a path matches when any one of them accepts it.
    const QString sixTypes = QStringLiteral("image/jpeg;image/gif;image/x-pict;image/x-tiff;image/x-photoshop;special/folder");

    struct Case {
        QString types;
        QString path;
        bool matches;
    };
    // special/any accepts the folder and every file. image/jpeg accepts a.jpg and the upper-case
    // B.JPEG, but neither the PNG nor the folder, and special/folder accepts only the folder. In
    // the six-name list the folder matches through special/folder and d.psd through
    // image/x-photoshop, while c.png has no type there. The last case uses a name that is no
    // registered type, so even a text file fails.
    const Case cases[] = {
        {"special/any", dir, true},   {"special/any", text, true},  {"special/any", png, true},
        {"image/jpeg", jpg, true},    {"image/jpeg", upper, true},  {"image/jpeg", png, false},
        {"image/jpeg", dir, false},   {"special/folder", dir, true}, {"special/folder", jpg, false},
        {sixTypes, dir, true},        {sixTypes, psd, true},        {sixTypes, png, false},
        {"Pictavo Files", text, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypeRegistry::matches(c.types, c.path), c.matches) << c.types.toStdString() << " " << c.path.toStdString();
}

// The 32 file types as registered, in order: set, entry, name, extensions, type and creator codes.
TEST(FileTypeSetsTest, AllThirtyTwoTypesWhole)
{
    if (FileTypeRegistry::registered().empty()) // registered once, also when this test runs alone
        registerFileTypeSets();
    // One expected registry entry: the accessor that must return it, then its name, extensions,
    // type code and creator code exactly as stored.
    struct Row {
        const fw::FileType* entry;
        const char* name;
        const char* extensions;
        const char* macType;
        const char* macCreator;
    };
    // Listed in registry order; the entry pointers pin that each position holds exactly the object
    // its accessor returns.
    const Row expected[] = {
        {FileTypes::Text().get(), "text", "", "TEXT", "R*ch"},
        {FileTypes::SpecialFolder().get(), "special/folder", "", "fold", "MACS"},
        {FileTypes::ImageXQuicktime().get(), "image/x-quicktime", ".qtif;.qti", "qtif", "ogle"},
        {FileTypes::ImageJpeg().get(), "image/jpeg", ".jfif;.jpe;.jpeg;.jpg;JPG;JPEG", "JPEG", "prvw"},
        {FileTypes::ImageXTiff().get(), "image/x-tiff", ".tif;.tiff", "TIFF", "ogle"},
        {FileTypes::ImageTiff().get(), "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
        {FileTypes::ImagePict().get(), "image/pict", ".pict;.pic;.pct", "PICT", "????"},
        {FileTypes::ImageXPict().get(), "image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????"},
        {FileTypes::SpecialAny().get(), "special/any", "", "????", "????"},
        {FileTypes::ImageXPhotoshop().get(), "image/x-photoshop", ".psd", "8BPS", "8BIM"},
        {FileTypes::ImageGif().get(), "image/gif", ".gif", "GIFf", "prvw"},
        {fileTypes1::Pdf().get(), "application/pdf", ".pdf", "PDF ", "prvw"},
        {fileTypes1::Jpeg().get(), "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
        {fileTypes1::Png().get(), "image/png", ".png", "PNGf", "ogle"},
        {fileTypes1::ImageGif().get(), "image/gif", ".gif", "GIFf", "prvw"},
        {fileTypes1::ImageJpeg2000().get(), "image/jpeg2000", ".jp2;.jpf", "jp2 ", "ogle"},
        {fileTypes1::ImagePict().get(), "image/pict", ".pict;.pic;.pct", "PICT", "ttxt"},
        {fileTypes1::ImageTiff().get(), "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
        {fileTypes1::ImageXBmp().get(), "image/x-bmp", ".bmp;.dib", "BMPf", "ogle"},
        {fileTypes1::ImageXMacpict().get(), "image/x-macpict", ".pict", "PICT", "text"},
        {fileTypes1::ImageXPict().get(), "image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????"},
        {fileTypes1::ImageXPng().get(), "image/x-png", ".png", "PNGf", "ogle"},
        {fileTypes1::ImageXQuicktime().get(), "image/x-quicktime", ".qtif;.qti", "qtif", "ogle"},
        {fileTypes1::ImageXRgb().get(), "image/x-rgb", ".rgb;.rgba", ".SGI", "prvw"},
        {fileTypes1::ImageXSgi().get(), "image/x-sgi", ".sgi;.rgb", ".SGI", "ogle"},
        {fileTypes1::ImageXTarga().get(), "image/x-targa", ".targa;.tga", "TPIC", "ogle"},
        {fileTypes1::ImageXTiff().get(), "image/x-tiff", ".tif;.tiff", "TIFF", "ogle"},
        {fileTypes1::ImageXPbm().get(), "image/pbm", ".pbm", "PPGM", "GKON"},
        {fileTypes1::ImagePsd().get(), "image/psd", "psd", "8BPS", "8BIM"},
        {fileTypes1::SpecialFolder().get(), "special/folder", "", "fold", "MACS"},
        {fileTypes1::Any().get(), "special/any", "", "????", "????"},
        {fileTypes1::Untitled().get(), "image/jpg-stereo", ".jps", "", ""},
    };
    const auto& all = FileTypeRegistry::registered();
    // std::size(expected) is 32, so a missing or extra registration fails here before any row is
    // compared.
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        // The trace shows the 1-based position of the row that failed.
        SCOPED_TRACE(i + 1);
        const Row& row = expected[i];
        EXPECT_EQ(all[i].get(), row.entry);
        EXPECT_EQ(all[i]->Name, QString::fromLatin1(row.name));
        EXPECT_EQ(all[i]->Extensions, QString::fromLatin1(row.extensions));
        EXPECT_EQ(all[i]->MacType, QString::fromLatin1(row.macType));
        EXPECT_EQ(all[i]->MacCreator, QString::fromLatin1(row.macCreator));
    }
}

} // namespace
