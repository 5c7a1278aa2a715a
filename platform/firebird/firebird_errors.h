#pragma once
// Errors of the catalogue connection. They travel as exceptions up to the handler that shows
// them (the message loop's error box), like every run-time failure of the program.
#include <stdexcept>
#include <string>

class EIBError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reported by the database engine: the message is the engine's own status text, line by line.
class EIBInterBaseError : public EIBError {
public:
    using EIBError::EIBError;
};

// Found on our side: the client library cannot be loaded, a statement names a field or a
// parameter it does not have, a value is read that is not there (NULL, no current row) or cannot
// be converted.
class EIBClientError : public EIBError {
public:
    using EIBError::EIBError;
};
