// The registered file types and a file's type by its extension.
#include <gtest/gtest.h>

#include "common/FileTypes.h"

// Checks the table of registered types field by field, in order. Both tests in the file call
// _Initialize() themselves, so either can run alone.
TEST(FileTypes, TheSevenTypes) {
    FileTypes::_Initialize();
    struct Row {
        // Holds the address of the global type object, so the loop can check that all() refers to
        // that very object and not to an equal copy.
        const FileTypes::FileType* type;
        const char *name, *extensions, *macType, *macCreator;
    };
    const Row rows[] = {{&FileTypes::pText, "text", "", "TEXT", ""},
                        {&FileTypes::pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
                        {&FileTypes::pImageGif, "image/gif", ".gif", "GIFf", "prvw"},
                        {&FileTypes::pImagePict, "image/pict", ".pict;.pic;.pct", "PICT", "ttxt"},
                        {&FileTypes::pImagePng, "image/png", ".png", "PNGf", "ogle"},
                        {&FileTypes::pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
                        {&FileTypes::pImageXBmp, "image/x-bmp", ".bmp", "BMPf", "ogle"}};
    // Stops the test on a wrong count, since the loop below indexes all() up to 6.
    ASSERT_EQ(FileTypes::all().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(FileTypes::all()[i], rows[i].type);
        EXPECT_EQ(rows[i].type->name, rows[i].name);
        EXPECT_EQ(rows[i].type->extensions, rows[i].extensions);
        EXPECT_EQ(rows[i].type->macType, rows[i].macType);
        EXPECT_EQ(rows[i].type->macCreator, rows[i].macCreator);
    }
}

TEST(FileTypes, TypeFollowsFromTheExtension) {
    FileTypes::_Initialize();
    // A null name means no type is expected. Case and directories do not matter, as
    // "/x/y/Photo.JPG" shows, and only the last extension counts, so "a.jpg.exe" has no type.
    // "a.txt" has none either, because the text type is registered without extensions.
    const std::pair<const char*, const char*> cases[] = {
        {"a.jfif", "image/jpeg"},         {"a.jpe", "image/jpeg"},  {"a.jpeg", "image/jpeg"},
        {"/x/y/Photo.JPG", "image/jpeg"}, {"a.jfx", "image/tiff"},  {"a.tif", "image/tiff"},
        {"a.tiff", "image/tiff"},         {"a.pict", "image/pict"}, {"a.pic", "image/pict"},
        {"a.pct", "image/pict"},          {"a.gif", "image/gif"},   {"a.png", "image/png"},
        {"a.bmp", "image/x-bmp"},         {"a.txt", nullptr},       {"a.csv", nullptr},
        {"noextension", nullptr},         {"a.jpg.exe", nullptr}};
    for (const auto& [file, name] : cases) {
        const FileTypes::FileType* t = FileTypes::typeOfFile(file);
        if (!name) {
            EXPECT_EQ(t, nullptr) << file;
            EXPECT_FALSE(FileTypes::isImageFile(file)) << file;
        } else {
            // Ends the test on a null type, which the next line would otherwise dereference.
            ASSERT_NE(t, nullptr) << file;
            EXPECT_EQ(t->name, name) << file;
            EXPECT_TRUE(FileTypes::isImageFile(file)) << file;
        }
    }
}
