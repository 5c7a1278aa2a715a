#include "platform/firebird/firebird_database.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <type_traits>

#include "platform/firebird/firebird_client.h"
#include "platform/firebird/firebird_errors.h"
#include "platform/firebird/firebird_query.h"

static_assert(std::is_same_v<FB_API_HANDLE, std::uint32_t>, "handles are kept as 32-bit values");

namespace {

// The connection's parameter block: user, password, character set, dialect, the path given in
// UTF-8, which the engine turns into the system's encoding itself, and the engine to open it.
std::string ParameterBlock(const TIBDatabaseParams& params)
{
    std::string dpb(1, static_cast<char>(isc_dpb_version1));
    auto add = [&](int tag, const std::string& value, const char* what) {
        if (value.size() > 255) throw EIBClientError(std::string("Parametr připojení ") + what + " je příliš dlouhý.");
        dpb += static_cast<char>(tag);
        dpb += static_cast<char>(value.size());
        dpb += value;
    };
    if (!params.UserName.empty()) add(isc_dpb_user_name, params.UserName, "user_name");
    if (!params.Password.empty()) add(isc_dpb_password, params.Password, "password");
    if (!params.LcCtype.empty()) add(isc_dpb_lc_ctype, params.LcCtype, "lc_ctype");
    add(isc_dpb_sql_dialect, std::string(1, static_cast<char>(params.SqlDialect)), "sql_dialect");
    add(isc_dpb_utf8_filename, std::string(), "utf8_filename");
    // Only the embedded engine: the catalogue is a local file, and after the engine has refused
    // it the client would go on to ask a server on "localhost", whose name lookup may take a
    // network round trip on every failed attempt.
    add(isc_dpb_config, "Providers = Engine12", "config");
    return dpb;
}

// The client library installs handlers of its own for SIGINT and SIGTERM at its first
// attachment: they shut its engine down and leave the program running with a dead connection.
// Whatever the program had for those signals (its own handlers, or the default) is put back.
class TKeptSignals {
public:
    TKeptSignals()
    {
        for (int i = 0; i < 2; ++i) sigaction(signals_[i], nullptr, &saved_[i]);
    }
    ~TKeptSignals()
    {
        for (int i = 0; i < 2; ++i) sigaction(signals_[i], &saved_[i], nullptr);
    }
    TKeptSignals(const TKeptSignals&) = delete;
    TKeptSignals& operator=(const TKeptSignals&) = delete;

private:
    const int signals_[2] = {SIGINT, SIGTERM};
    struct sigaction saved_[2] {};
};

}  // namespace

void TIBTransaction::StartTransaction()
{
    if (Active()) return;
    database_.Open();
    ISC_STATUS_ARRAY status{};
    database_.Client().start_transaction(status, &handle_, 1, database_.Handle(), 0, nullptr);
    if (status[0] == 1 && status[1] != 0) handle_ = 0;
    database_.Client().Check(status);
}

void TIBTransaction::Rollback()
{
    if (!Active()) return;
    ISC_STATUS_ARRAY status{};
    database_.Client().rollback_transaction(status, &handle_);
    handle_ = 0;  // a failed rollback leaves nothing we could use; detaching frees the rest
    database_.Client().Check(status);
}

TIBDatabase::TIBDatabase(std::shared_ptr<const TFbClient> Client)
    : client_(std::move(Client)), transaction_(*this)
{
}

TIBDatabase::~TIBDatabase()
{
    try {
        Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zanteva: closing the catalogue connection: %s\n", e.what());
    }
    for (TIBQuery* query : queries_) query->database_ = nullptr;
}

void TIBDatabase::Open()
{
    if (Connected()) return;
    const std::string dpb = ParameterBlock(Params);
    ISC_STATUS_ARRAY status{};
    {
        const TKeptSignals kept;
        client_->attach_database(status, 0, DatabaseName.c_str(), &handle_, static_cast<short>(dpb.size()),
                                 dpb.data());
    }
    if (status[0] == 1 && status[1] != 0) handle_ = 0;
    client_->Check(status);
}

void TIBDatabase::Close()
{
    if (!Connected()) return;
    std::exception_ptr first;
    auto keep = [&](auto&& step) {
        try {
            step();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    for (TIBQuery* query : queries_) keep([&] { query->Close(); });
    keep([&] { transaction_.Rollback(); });
    ISC_STATUS_ARRAY status{};
    client_->detach_database(status, &handle_);
    handle_ = 0;
    keep([&] { client_->Check(status); });
    if (first) std::rethrow_exception(first);
}

void TIBDatabase::Unregister(TIBQuery* Query)
{
    queries_.erase(std::remove(queries_.begin(), queries_.end(), Query), queries_.end());
}
