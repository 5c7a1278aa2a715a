#pragma once
// Small catalogue files of the tests' own, built with isql-fb from the schema of the sample
// catalogue and a few rows, each in the test's temporary folder. The engine's environment is
// prepared first, as the program prepares it, so that isql-fb and the test share their locks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/firebird/firebird_environment.h"

namespace test_files {

// Rows (SQL in UTF-8) that a catalogue needs to be usable: the data version 0.
inline const std::string UsableVersion = "INSERT INTO verze VALUES (0);\n";

inline std::string QuotedSql(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// Builds the catalogue file Path (which must not exist) from the schema and Rows; throws with
// isql-fb's report when a statement fails.
inline void BuildCatalogue(const std::filesystem::path& Path, const std::string& Rows)
{
    PrepareFirebirdEnvironment();
    const std::filesystem::path script = Path.string() + ".sql";
    std::ofstream(script) << "SET NAMES UTF8;\n"
                          << "CREATE DATABASE " << QuotedSql(Path.string())
                          << " PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1250;\n"
                          << "INPUT " << QuotedSql(CATALOGUE_SCHEMA) << ";\n"
                          << Rows << "\nCOMMIT;\n";
    const std::string command = std::string(ISQL_FB) + " -q -b -i '" + script.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pclose(pipe);
        std::filesystem::remove(script);
        if (status == 0 && output.find("Statement failed") == std::string::npos) return;
    }
    throw std::runtime_error("isql-fb could not build " + Path.string() + ":\n" + output);
}

}  // namespace test_files
