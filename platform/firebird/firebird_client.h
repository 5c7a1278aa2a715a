#pragma once
// The Firebird client library, loaded at run time by its file name (dlopen), and the isc_
// functions of it that the connection and the query call. Only the connection's own sources
// include this header; it brings the engine's public declarations (ibase.h) with it.
#include <ibase.h>

#include <cerrno>
#include <memory>
#include <string>

// A function of the library, called with errno cleared. The engine reads errno after system
// calls that succeeded: an EINTR left from a wait that a signal interrupted (the splash's
// sleep, the event loop's poll) made it repeat a step of the detach for ever.
template <class F>
struct TFbFunction;
template <class R, class... A>
struct TFbFunction<R (*)(A...)> {
    R (*Address)(A...) = nullptr;
    R operator()(A... Args) const
    {
        errno = 0;
        return Address(Args...);
    }
};
template <class R, class... A>
struct TFbFunction<R (*)(A..., ...)> {
    R (*Address)(A..., ...) = nullptr;
    template <class... V>
    R operator()(A... Args, V... More) const
    {
        errno = 0;
        return Address(Args..., More...);
    }
};

struct TFbClient {
    std::string FileName;

    TFbFunction<decltype(&::isc_attach_database)> attach_database;
    TFbFunction<decltype(&::isc_detach_database)> detach_database;
    TFbFunction<decltype(&::isc_start_transaction)> start_transaction;
    TFbFunction<decltype(&::isc_rollback_transaction)> rollback_transaction;
    TFbFunction<decltype(&::isc_dsql_allocate_statement)> dsql_allocate_statement;
    TFbFunction<decltype(&::isc_dsql_prepare)> dsql_prepare;
    TFbFunction<decltype(&::isc_dsql_describe)> dsql_describe;
    TFbFunction<decltype(&::isc_dsql_describe_bind)> dsql_describe_bind;
    TFbFunction<decltype(&::isc_dsql_execute)> dsql_execute;
    TFbFunction<decltype(&::isc_dsql_fetch)> dsql_fetch;
    TFbFunction<decltype(&::isc_dsql_free_statement)> dsql_free_statement;
    TFbFunction<decltype(&::fb_interpret)> interpret;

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
