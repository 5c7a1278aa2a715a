/*
 * Loads the Firebird client library by name, binds the functions the program needs and turns the
 * engine's status vectors into exceptions. LoadFbClient hands out a client only after ResolveAll
 * has filled every function pointer, so the callers need not test them. Clients are shared through
 * a table that lives as long as the process.
 */
#include "platform/firebird/firebird_client.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/firebird/firebird_errors.h"

namespace {

template <class F>
void Resolve(void* library, const TFbClient& client, const char* name, TFbFunction<F>& function)
{
    // The cast takes its type from the member passed in and cannot be checked against the library,
    // so the name must be that of the function the member was declared from.
    function.Address = reinterpret_cast<F>(dlsym(library, name));
    if (!function.Address)
        throw EIBClientError("Klientská knihovna databáze „" + client.FileName + "“ nemá funkci " +
                             name + ".");
}

void ResolveAll(void* library, TFbClient& client)
{
    Resolve(library, client, "isc_attach_database", client.attach_database);
    Resolve(library, client, "isc_detach_database", client.detach_database);
    Resolve(library, client, "isc_start_transaction", client.start_transaction);
    Resolve(library, client, "isc_rollback_transaction", client.rollback_transaction);
    Resolve(library, client, "isc_dsql_allocate_statement", client.dsql_allocate_statement);
    Resolve(library, client, "isc_dsql_prepare", client.dsql_prepare);
    Resolve(library, client, "isc_dsql_describe", client.dsql_describe);
    Resolve(library, client, "isc_dsql_describe_bind", client.dsql_describe_bind);
    Resolve(library, client, "isc_dsql_execute", client.dsql_execute);
    Resolve(library, client, "isc_dsql_fetch", client.dsql_fetch);
    Resolve(library, client, "isc_dsql_free_statement", client.dsql_free_statement);
    Resolve(library, client, "fb_interpret", client.interpret);
}

}  // namespace

std::string TFbClient::StatusText(const ISC_STATUS* Status) const
{
    std::string text;
    char line[1024];
    const ISC_STATUS* cursor = Status;
    // Each call writes one message and moves the cursor past it; 0 marks the end of the vector.
    while (interpret(line, sizeof line, &cursor) > 0) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text.empty() ? std::string("Neznámá chyba databáze.") : text;
}

void TFbClient::Check(const ISC_STATUS* Status) const
{
    // A vector starting with 1 and a nonzero code reports an error; 1 followed by 0 is success,
    // possibly with warnings behind it.
    if (Status[0] == 1 && Status[1] != 0) throw EIBInterBaseError(StatusText(Status));
}

std::shared_ptr<const TFbClient> LoadFbClient(const std::string& FileName)
{
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const TFbClient>> loaded;
    // Held through the whole load, so two threads asking for one library cannot both load it. The
    // key is the name as given: two spellings of one path get two entries.
    const std::lock_guard lock(guard);
    if (auto found = loaded.find(FileName); found != loaded.end()) return found->second;

    // The engine keeps threads and handlers of its own: it stays loaded for the process's life.
    void* library = dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        throw EIBClientError("Klientskou knihovnu databáze „" + FileName + "“ nelze načíst" +
                             (why ? std::string(": ") + why : std::string()) + ".");
    }
    auto client = std::make_shared<TFbClient>();
    client->FileName = FileName;
    try {
        ResolveAll(library, *client);
    } catch (...) {
        dlclose(library);  // no Firebird client: nothing of it is kept
        throw;
    }
    // Entered only once complete: after a failed load nothing is stored, and the next call tries
    // again.
    loaded.emplace(FileName, client);
    return client;
}
