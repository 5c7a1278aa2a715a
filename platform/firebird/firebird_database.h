#pragma once
// The catalogue connection over the Firebird client library: one database connection and its
// default transaction, as the data-access components of the class library offered them. Plain
// C++; texts are UTF-8 here and code page 1250 on the wire (the connection's character set).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TFbClient;
class TIBDatabase;
class TIBQuery;

// The connection parameters that are not the database's path.
struct TIBDatabaseParams {
    std::string UserName;
    std::string Password;  // never put into a message
    std::string LcCtype = "WIN1250";
    int SqlDialect = 3;
};

// The default transaction of a connection: started with the engine's default parameters by the
// first statement that opens, and never committed; closing the connection rolls it back.
class TIBTransaction {
public:
    explicit TIBTransaction(TIBDatabase& Database) : database_(Database) {}
    TIBTransaction(const TIBTransaction&) = delete;
    TIBTransaction& operator=(const TIBTransaction&) = delete;

    bool Active() const { return handle_ != 0; }
    // Connects the database first when it is not connected. Throws EIBInterBaseError.
    void StartTransaction();
    // Ends the transaction without keeping anything; the handle is given up also when the
    // engine reports an error, which is then thrown.
    void Rollback();

    std::uint32_t* Handle() { return &handle_; }

private:
    TIBDatabase& database_;
    std::uint32_t handle_ = 0;
};

class TIBDatabase {
public:
    explicit TIBDatabase(std::shared_ptr<const TFbClient> Client);
    // Closes the connection; a failure there can only be reported on the terminal.
    ~TIBDatabase();
    TIBDatabase(const TIBDatabase&) = delete;
    TIBDatabase& operator=(const TIBDatabase&) = delete;

    // The local path of the database file (UTF-8), without a server part.
    std::string DatabaseName;
    TIBDatabaseParams Params;

    bool Connected() const { return handle_ != 0; }
    // Connects when not connected; a failed attempt leaves the connection closed, so the next
    // call tries again. Throws EIBInterBaseError with the engine's text.
    void Open();
    // Closes every query's result, ends the default transaction and disconnects. Every handle
    // is given up also when the engine reports an error, which is then thrown.
    void Close();

    TIBTransaction& DefaultTransaction() { return transaction_; }
    const TFbClient& Client() const { return *client_; }
    std::uint32_t* Handle() { return &handle_; }

private:
    friend class TIBQuery;
    void Register(TIBQuery* Query) { queries_.push_back(Query); }
    void Unregister(TIBQuery* Query);

    std::shared_ptr<const TFbClient> client_;
    TIBTransaction transaction_;
    std::uint32_t handle_ = 0;
    std::vector<TIBQuery*> queries_;
};
