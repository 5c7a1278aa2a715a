// The settings file as the user may leave it: garbage, keys missing or empty, another group.
// Every key that cannot be read gives its default, the ones that can be read are kept, and
// reading never rewrites the file.
#include <gtest/gtest.h>

#include <QString>

#include "platform/qt/connection_settings.h"
#include "platform/qt/qt_text.h"
#include "support/temp_folder.h"

namespace {

using test_files::ReadBytes;
using test_files::WriteBytes;

TEST(ConnectionSettings, WhatCannotBeReadGivesTheDefaults)
{
    struct TCase {
        const char* name;
        std::string file;  // nothing at all when "-"
        TConnectionSettings expected;
    };
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131) ^ (i >> 3));
    const TConnectionSettings defaults;
    const std::vector<TCase> cases = {
        {"no file", "-", defaults},
        {"an empty file", "", defaults},
        {"garbage bytes", garbage, defaults},
        {"another group", "[Jine]\nUserName=novak\nPassword=tajne\n", defaults},
        {"keys missing", "[Database]\nUserName=novak\n", {"novak", "masterkey", "libfbclient.so.2"}},
        {"an empty client library", "[Database]\nClientLibrary=\nPassword=heslo\n", {"SYSDBA", "heslo", "libfbclient.so.2"}},
        {"a line without a value among the keys", "[Database]\nUserName\n=x\nClientLibrary=/opt/fb/libfbclient.so\n",
         {"SYSDBA", "masterkey", "/opt/fb/libfbclient.so"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const test_files::TTempFolder folder;
        const auto file = folder / "zanteva.ini";
        if (c.file != "-") WriteBytes(file, c.file);
        const TConnectionSettings read = ReadConnectionSettings(Utf8ToQString(folder.Path().string()));
        EXPECT_EQ(read.UserName, c.expected.UserName);
        EXPECT_EQ(read.Password, c.expected.Password);
        EXPECT_EQ(read.ClientLibrary, c.expected.ClientLibrary);
        if (c.file == "-")
            EXPECT_TRUE(folder.Names().empty());
        else
            EXPECT_EQ(ReadBytes(file), c.file);
    }
}

}  // namespace
