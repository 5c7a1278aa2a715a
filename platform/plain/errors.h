#pragma once
// Run-time failures of the kinds the program reports: they travel as exceptions up to the
// handler that shows them (the message loop's error box), never swallowed on the way.
#include <stdexcept>
#include <string>

// The input/output error: a file that cannot be opened, created, written or read to its end.
// Its message names the file with QuotedFileName and the cause with SystemErrorReason
// (platform/plain/safe_file.h).
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text holds a character that code page 1250 has no byte for.
class ECodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is no whole number where one is needed; the message quotes the text.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
