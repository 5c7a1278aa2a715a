#pragma once
// The Firebird client library, loaded at run time by its file name (dlopen), and the isc_
// functions of it that the connection and the query call. Only the connection's own sources
// include this header; it brings the engine's public declarations (ibase.h) with it.
#include <ibase.h>

#include <memory>
#include <string>

struct TFbClient {
    std::string FileName;

    decltype(&::isc_attach_database) attach_database = nullptr;
    decltype(&::isc_detach_database) detach_database = nullptr;
    decltype(&::isc_start_transaction) start_transaction = nullptr;
    decltype(&::isc_rollback_transaction) rollback_transaction = nullptr;
    decltype(&::isc_dsql_allocate_statement) dsql_allocate_statement = nullptr;
    decltype(&::isc_dsql_prepare) dsql_prepare = nullptr;
    decltype(&::isc_dsql_describe) dsql_describe = nullptr;
    decltype(&::isc_dsql_describe_bind) dsql_describe_bind = nullptr;
    decltype(&::isc_dsql_execute) dsql_execute = nullptr;
    decltype(&::isc_dsql_fetch) dsql_fetch = nullptr;
    decltype(&::isc_dsql_free_statement) dsql_free_statement = nullptr;
    decltype(&::fb_interpret) interpret = nullptr;

    // The engine's text of an error status vector, one line per message.
    std::string StatusText(const ISC_STATUS* Status) const;
    // Throws EIBInterBaseError with that text when the call that filled Status failed.
    void Check(const ISC_STATUS* Status) const;
};

// Loads the library (a file name searched as the system searches libraries, or a path) and
// finds its functions; a library already loaded under that name is given again, and none is
// ever unloaded. Throws EIBClientError naming the library when it cannot be loaded or lacks a
// function.
std::shared_ptr<const TFbClient> LoadFbClient(const std::string& FileName);
