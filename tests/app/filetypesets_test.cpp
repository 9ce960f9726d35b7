#include "app/filetypesets.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

using fw::FileTypeRegistry;

TEST(FileTypeSetsTest, AccessorsAreNoneBeforeTheRegistrationAndSharedAfterIt)
{
    EXPECT_EQ(FileTypes::ImageJpeg(), nullptr);
    EXPECT_EQ(fileTypes1::Untitled(), nullptr);

    registerFileTypeSets();

    ASSERT_NE(FileTypes::ImageJpeg(), nullptr);
    EXPECT_EQ(FileTypes::ImageJpeg(), FileTypes::ImageJpeg());
    EXPECT_EQ(FileTypeRegistry::registered().front(), FileTypes::Text());
    EXPECT_EQ(FileTypeRegistry::registered().back(), fileTypes1::Untitled());
}

TEST(FileTypeSetsTest, RegistersAllEntriesInOrderWithTheirOddities)
{
    const auto& all = FileTypeRegistry::registered();
    ASSERT_EQ(all.size(), 32u);

    QStringList names;
    for (const auto& type : all) {
        names << type->Name;
        EXPECT_TRUE(type->Imported);
        EXPECT_TRUE(type->MimeType.isEmpty());
        EXPECT_TRUE(type->ConformsTo.isEmpty());
    }
    EXPECT_EQ(names.mid(0, 4), QStringList({"text", "special/folder", "image/x-quicktime", "image/jpeg"}));
    EXPECT_EQ(names.at(11), QStringLiteral("application/pdf"));
    for (const char* twice : {"image/jpeg", "image/gif", "image/pict", "image/tiff", "image/x-pict",
                              "image/x-quicktime", "image/x-tiff", "special/folder", "special/any"})
        EXPECT_EQ(names.count(QString::fromUtf8(twice)), 2) << twice;

    EXPECT_EQ(FileTypes::ImageJpeg()->Extensions, QStringLiteral(".jfif;.jpe;.jpeg;.jpg;JPG;JPEG"));
    EXPECT_EQ(fileTypes1::ImagePsd()->Extensions, QStringLiteral("psd"));
    EXPECT_EQ(fileTypes1::ImageXPbm()->Name, QStringLiteral("image/pbm"));
    EXPECT_EQ(fileTypes1::Pdf()->MacType, QStringLiteral("PDF "));
    EXPECT_EQ(fileTypes1::ImageXRgb()->MacType, QStringLiteral(".SGI"));
    EXPECT_TRUE(fileTypes1::Untitled()->MacType.isEmpty());
    EXPECT_TRUE(fileTypes1::Untitled()->MacCreator.isEmpty());
    EXPECT_TRUE(FileTypes::SpecialAny()->Extensions.isEmpty());
    EXPECT_EQ(FileTypes::ImagePict()->MacCreator, QStringLiteral("????"));
    EXPECT_EQ(fileTypes1::ImagePict()->MacCreator, QStringLiteral("ttxt"));
}

TEST(FileTypeSetsTest, DropsAndDialogsMatchItemsByTypeName)
{
    testing_support::TempFolder folder;
    const QString dir = folder.makeFolder(QStringLiteral("photos"));
    const QString jpg = folder.write(QStringLiteral("a.jpg"), "x");
    const QString upper = folder.write(QStringLiteral("B.JPEG"), "x");
    const QString png = folder.write(QStringLiteral("c.png"), "x");
    const QString psd = folder.write(QStringLiteral("d.psd"), "x");
    const QString text = folder.write(QStringLiteral("notes.txt"), "x");
    const QString sixTypes = QStringLiteral("image/jpeg;image/gif;image/x-pict;image/x-tiff;image/x-photoshop;special/folder");

    struct Case {
        QString types;
        QString path;
        bool matches;
    };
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

} // namespace
