// The catalogue connection against real database files built by isql-fb.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "platform/plain/cp1250.h"
#include "platform/plain/errors.h"
#include "platform/firebird/firebird_client.h"
#include "platform/firebird/firebird_database.h"
#include "platform/firebird/firebird_errors.h"
#include "platform/firebird/firebird_query.h"
#include "support/catalogue_file.h"
#include "support/temp_folder.h"

namespace {

using test_files::BuildCatalogue;
using test_files::TTempFolder;

// Paths with Czech letters need the locale, as the program's application object sets it.
const bool localeSet = std::setlocale(LC_ALL, "") != nullptr;

// The values sit on the edges the tests ask about: velky holds 2147483647, the largest 32-bit
// integer, in row 1 and one more in row 2; castka has a whole amount and two with a fraction;
// pismeno, jmeno and nic have NULLs.
const std::string Rows = R"(
CREATE TABLE Typy (id INTEGER, maly SMALLINT, velky BIGINT, castka NUMERIC(9,2), text_cislo VARCHAR(20),
                   pismeno CHAR(3), jmeno VARCHAR(40), nic INTEGER);
INSERT INTO Typy VALUES (1, -7, 2147483647, 12.00, ' 42 ', 'ab', 'Žluťoučký kůň', NULL);
INSERT INTO Typy VALUES (2, 300, 2147483648, 12.50, 'x1', 'c', 'Čtvrť – náměstí', NULL);
INSERT INTO Typy VALUES (3, 0, -5, -0.25, '-3', NULL, NULL, 9);
)";

// Only fills in the settings. The file is opened by Open or by the first statement, so a
// connection to a missing file can be made here and fails later.
std::unique_ptr<TIBDatabase> Connect(const std::filesystem::path& file)
{
    auto database = std::make_unique<TIBDatabase>(LoadFbClient("libfbclient.so.2"));
    database->DatabaseName = file.string();
    database->Params.UserName = "SYSDBA";
    database->Params.Password = "masterkey";
    return database;
}

// The descriptor that reads the directory is counted too. It adds the same to each call, so two
// counts can be compared, but one alone is not exact.
int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// Stands where a Firebird server on this machine would listen (port 3050 of the loopback
// addresses) and counts who connects; each caller is sent away at once.
class TServerStandIn {
public:
    // The listeners and the stop pipe must be in place before the thread starts, because Serve
    // uses them without a lock. If the IPv4 port or the pipe cannot be had, no thread is started
    // and Listening() tells the test so.
    TServerStandIn()
    {
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        v4.sin_port = htons(3050);
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sockaddr_in6 v6{};
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(3050);
        v6.sin6_addr = in6addr_loopback;
        Listen(AF_INET, reinterpret_cast<const sockaddr*>(&v4), sizeof v4);
        Listen(AF_INET6, reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
        if (pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
        if (!Listening()) return;
        thread_ = std::thread([this] { Serve(); });
    }
    // The byte in the pipe wakes Serve from a poll that has no time limit. The descriptors are
    // closed only after the join, since the thread may be polling them until then.
    ~TServerStandIn()
    {
        if (thread_.joinable()) {
            [[maybe_unused]] const auto written = write(stop_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listeners_[0], listeners_[1], stop_[0], stop_[1]})
            if (fd >= 0) close(fd);
    }
    bool Listening() const { return listeners_[0] >= 0 && stop_[0] >= 0; }
    int Callers() const { return callers_; }

private:
    void Listen(int family, const sockaddr* address, socklen_t size)
    {
        const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        // SO_REUSEADDR lets the port be bound again while closed connections of an earlier run
        // still linger on it. A socket that fails at any of these steps is closed and its slot
        // stays -1.
        if (fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
            bind(fd, address, size) == 0 && listen(fd, 8) == 0) {
            listeners_[family == AF_INET ? 0 : 1] = fd;
        } else if (fd >= 0) {
            close(fd);
        }
    }
    void Serve()
    {
        for (;;) {
            // poll passes over an entry whose descriptor is negative and sets its revents to 0, so
            // a missing IPv6 listener needs no case of its own.
            pollfd fds[] = {{stop_[0], POLLIN, 0}, {listeners_[0], POLLIN, 0}, {listeners_[1], POLLIN, 0}};
            if (poll(fds, 3, -1) < 0) return;
            // The stop pipe is looked at before the listeners, so the destructor's byte ends the
            // loop even when callers are waiting.
            if (fds[0].revents) return;
            for (int i = 1; i < 3; ++i) {
                if (!fds[i].revents) continue;
                const int caller = accept(fds[i].fd, nullptr, nullptr);
                if (caller >= 0) {
                    ++callers_;
                    close(caller);
                }
            }
        }
    }

    int listeners_[2] = {-1, -1};  // IPv4, IPv6
    int stop_[2] = {-1, -1};
    // Atomic because the thread in Serve adds to it while the test's thread reads it through
    // Callers().
    std::atomic<int> callers_{0};
    std::thread thread_;
};

class FirebirdTest : public ::testing::Test {
protected:
    // The file has to be built before anything connects to it. Each test gets a fresh catalogue, a
    // connection not yet opened and a query on that connection.
    void SetUp() override
    {
        ASSERT_TRUE(localeSet);
        file = folder / "katalog se žlutým koněm.dat";
        BuildCatalogue(file, Rows);
        database = Connect(file);
        query = std::make_unique<TIBQuery>(*database);
    }

    // Opens "SELECT <column> FROM Typy WHERE id = <id>" and returns its field.
    TIBField Column(const std::string& column, int id)
    {
        // The column name is pasted into the text because a parameter can stand only for a value.
        // The field returned belongs to this result and is refused once the query is given another
        // statement and opened.
        query->SetSQL("SELECT " + column + " FROM Typy WHERE id = :id");
        query->ParamByName("ID").SetAsInteger(id);
        query->Open();
        return query->FieldByName(column);
    }

    // Statements open on attachment Id, counted from a connection of its own (the monitoring
    // tables keep one picture for the life of a transaction).
    int Count(const std::string& table, const std::string& where)
    {
        // A new connection for each call brings a new transaction, and so a new picture of the
        // monitoring tables. Its own statement is left out of the count as long as the condition
        // names another attachment.
        auto checker = Connect(file);
        TIBQuery count(*checker);
        count.SetSQL("SELECT COUNT(*) AS N FROM " + table + " WHERE " + where);
        count.Open();
        return count.FieldByName("n").AsInteger();
    }

    // Leaves q open on this statement, which a test that counts open statements has to reckon
    // with.
    int CurrentConnection(TIBQuery& q)
    {
        q.SetSQL("SELECT CURRENT_CONNECTION AS C FROM RDB$DATABASE");
        q.Open();
        return q.FieldByName("C").AsInteger();
    }

    // Members are destroyed in reverse order, so the query goes before the connection it refers
    // to, and the connection before the folder with its file.
    TTempFolder folder;
    std::filesystem::path file;
    std::unique_ptr<TIBDatabase> database;
    std::unique_ptr<TIBQuery> query;
};

}  // namespace

// The engine takes parameters by position, so ParamNames has one entry for each question mark, in
// order and spelled as written: "a = :v AND b = :v" gives v twice. A colon with no name right
// after it stays in the text.
TEST(NamedParams, PlacesOutsideQuotesAndCommentsBecomeQuestionMarks)
{
    struct Case {
        std::string sql, text;
        std::vector<std::string> names;
    } cases[] = {
        {"SELECT a FROM t WHERE x = :x AND y = :Y_2", "SELECT a FROM t WHERE x = ? AND y = ?", {"x", "Y_2"}},
        {"WHERE a = :v AND b = :v", "WHERE a = ? AND b = ?", {"v", "v"}},
        {"WHERE s = ':no' AND t = 'it''s :no' AND u = :yes", "WHERE s = ':no' AND t = 'it''s :no' AND u = ?", {"yes"}},
        {"SELECT \":q\" FROM t -- :no\nWHERE /* :no */ a = :a", "SELECT \":q\" FROM t -- :no\nWHERE /* :no */ a = ?", {"a"}},
        {"IN (:id0, :id1)", "IN (?, ?)", {"id0", "id1"}},
        {"x = : y AND t = '12:30' AND z = :", "x = : y AND t = '12:30' AND z = :", {}},
        {"WHERE a = 'unterminated :x", "WHERE a = 'unterminated :x", {}},
    };
    for (const Case& c : cases) {
        const TParsedStatement parsed = ParseNamedParams(c.sql);
        EXPECT_EQ(parsed.Text, c.text) << c.sql;
        EXPECT_EQ(parsed.ParamNames, c.names) << c.sql;
    }
}

TEST_F(FirebirdTest, ReadsIntegersAndTextsAsTheColumnsHoldThem)
{
    struct Case {
        const char* column;
        int id;
        std::optional<std::int32_t> integer;  // nothing: AsInteger throws
        std::optional<std::string> text;      // nothing: AsString throws
    } cases[] = {
        {"maly", 1, -7, "-7"},
        {"velky", 1, 2147483647, "2147483647"},
        {"velky", 2, std::nullopt, "2147483648"},  // past the 32-bit range
        {"castka", 1, 12, "12.00"},
        {"castka", 2, std::nullopt, "12.50"},
        {"castka", 3, std::nullopt, "-0.25"},
        {"text_cislo", 1, 42, " 42 "},
        {"text_cislo", 2, std::nullopt, "x1"},
        {"text_cislo", 3, -3, "-3"},
        {"pismeno", 2, std::nullopt, "c  "},  // CHAR keeps its blanks
        {"jmeno", 1, std::nullopt, "Žluťoučký kůň"},
        {"jmeno", 2, std::nullopt, "Čtvrť – náměstí"},
        {"nic", 1, std::nullopt, std::nullopt},  // NULL
        {"jmeno", 3, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " of row " + std::to_string(c.id));
        const TIBField field = Column(c.column, c.id);
        ASSERT_FALSE(query->Eof());
        // In the table the text is left out only for NULL fields, so it also says what IsNull has
        // to return.
        EXPECT_EQ(field.IsNull(), !c.text.has_value());
        if (c.integer)
            EXPECT_EQ(field.AsInteger(), *c.integer);
        else
            EXPECT_THROW(field.AsInteger(), EIBClientError);
        if (c.text)
            EXPECT_EQ(field.AsString(), *c.text);
        else
            EXPECT_THROW(field.AsString(), EIBClientError);
    }
}

TEST_F(FirebirdTest, FieldsAreFoundWithTheLetterCaseIgnoredAndOnlyThere)
{
    query->SetSQL("SELECT id, jmeno AS Nazev FROM Typy ORDER BY id");
    query->Open();
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 1);
    EXPECT_EQ(query->FieldByName("nAzEv").AsString(), "Žluťoučký kůň");
    EXPECT_THROW(query->FieldByName("jmeno"), EIBClientError);  // renamed in the statement
    // The statement has a column id but no parameter of that name; parameters and columns are
    // looked up apart.
    EXPECT_THROW(query->ParamByName("id"), EIBClientError);
}

TEST_F(FirebirdTest, RowsAreReadFromTheFirstToTheEndAndNoFurther)
{
    query->SetSQL("SELECT id FROM Typy WHERE id >= :od ORDER BY id");
    query->ParamByName("od").SetAsInteger(2);
    query->Open();
    // The field is fetched once and follows the current row: the loop reads 2 and then 3 through
    // the same object.
    const TIBField id = query->FieldByName("id");
    std::vector<int> read;
    for (query->First(); !query->Eof(); query->Next()) read.push_back(id.AsInteger());
    EXPECT_EQ(read, (std::vector<int>{2, 3}));
    EXPECT_THROW(id.AsInteger(), EIBClientError);  // at the end there is no row to read
    query->Next();                                // and nothing past it
    EXPECT_TRUE(query->Eof());
    query->First();  // back to the first row: the statement runs again
    EXPECT_EQ(query->FieldByName("id").AsInteger(), 2);
}

TEST_F(FirebirdTest, TextParametersTravelInCodePage1250)
{
    // The same name stands in two places in different letter case. Setting it once must fill both,
    // since a statement with a parameter left without a value is refused by Open.
    query->SetSQL("SELECT id FROM Typy WHERE jmeno = :jmeno OR jmeno = :JMENO");
    query->ParamByName("jmeno").SetAsString("Čtvrť – náměstí");
    query->Open();
    ASSERT_FALSE(query->Eof());
    EXPECT_EQ(query->FieldByName("id").AsInteger(), 2);
    // A character that the code page cannot hold is refused before anything is sent.
    EXPECT_THROW(query->ParamByName("jmeno").SetAsString("日本"), ECodePageError);
}

TEST_F(FirebirdTest, AFieldOfAReplacedResultIsNotReadAsTheNewOne)
{
    // The next statement has a column of the same name that holds the id. The old field must throw
    // instead of quietly returning a value from the new result.
    const TIBField jmeno = Column("jmeno", 1);
    query->SetSQL("SELECT id AS jmeno FROM Typy");
    query->Open();
    EXPECT_THROW(jmeno.AsString(), EIBClientError);
    EXPECT_EQ(query->FieldByName("jmeno").AsInteger(), 1);
}

TEST_F(FirebirdTest, FailuresCarryTheEnginesTextAndCloseTheQuery)
{
    struct Case {
        const char* sql;
        const char* engineSays;
    } cases[] = {
        {"SELECT nothing FROM Typy", "Column unknown"},
        {"SELEKT id FROM Typy", "Token unknown"},
        {"SELECT id FROM Zadna", "Table unknown"},
        {"SELECT CAST(text_cislo AS INTEGER) AS n FROM Typy ORDER BY id", "conversion error"},  // at row 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Serial has to change even when Open fails, so the value from before is kept for
        // comparison.
        const std::uint64_t before = query->Serial();
        query->SetSQL(c.sql);
        try {
            query->Open();
            // Needed for the cast: ' 42 ' of row 1 converts, and the error comes only when 'x1' of
            // row 2 is fetched. The other statements already fail in Open.
            query->Next();
            ADD_FAILURE() << "no error";
        } catch (const EIBInterBaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.engineSays), std::string::npos) << e.what();
        }
        EXPECT_FALSE(query->Active());
        EXPECT_TRUE(query->Eof());
        EXPECT_NE(query->Serial(), before);
    }
    // A statement with a parameter that has no value is refused on our side.
    query->SetSQL("SELECT id FROM Typy WHERE id = :id");
    // The error is EIBClientError, not the EIBInterBaseError that carries the engine's text.
    EXPECT_THROW(query->Open(), EIBClientError);
}

TEST_F(FirebirdTest, AFailedConnectionIsTriedAgainByTheNextStatement)
{
    auto missing = Connect(folder / "zatím není.dat");
    TIBQuery q(*missing);
    q.SetSQL("SELECT 1 AS n FROM RDB$DATABASE");
    try {
        q.Open();
        FAIL() << "connected to a missing file";
    } catch (const EIBInterBaseError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("zatím není.dat"), std::string::npos) << text;
        EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
        EXPECT_EQ(text.find("masterkey"), std::string::npos);
    }
    EXPECT_FALSE(missing->Connected());
    // The fixture's own connection has not been opened in this test, so the file is not in use
    // while it is copied. The same query then opens without a new SetSQL.
    std::filesystem::copy_file(file, folder / "zatím není.dat");
    q.Open();
    EXPECT_TRUE(missing->Connected());
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 1);
}

// The catalogue is a local file: a file the engine refuses is not handed on to a server (which
// also cost a lookup of "localhost" on every attempt, a network round trip on some machines).
TEST_F(FirebirdTest, AFileTheEngineRefusesIsNotOfferedToAServer)
{
    // Has to listen before the first attempt, or a connection to the port would go uncounted.
    TServerStandIn server;
    if (!server.Listening()) GTEST_SKIP() << "port 3050 of this machine is taken, a Firebird server may run here";
    std::filesystem::path garbage = folder / "smetí.dat";
    // The stream is a temporary, closed at the end of this statement, so all 8192 bytes are on
    // disk before the engine looks at them. This file exists but is no database; the other one
    // does not exist.
    std::ofstream(garbage) << std::string(8192, 'x');
    for (const std::filesystem::path& refused : {folder / "chybí.dat", garbage}) {
        SCOPED_TRACE(refused.string());
        auto database = Connect(refused);
        EXPECT_THROW(database->Open(), EIBInterBaseError);
    }
    EXPECT_EQ(server.Callers(), 0);
}

TEST_F(FirebirdTest, EveryHandleIsGivenUpOnEveryPath)
{
    const int ours = CurrentConnection(*query);
    const std::string mine = "MON$ATTACHMENT_ID = " + std::to_string(ours);
    // CurrentConnection left its statement open, and it is the one counted here. It shows that the
    // condition finds this attachment, so the zero further down means something.
    ASSERT_EQ(Count("MON$STATEMENTS", mine), 1);  // the one still open
    // An odd i fails in Open; an even one leaves its rows unread until the next round replaces the
    // statement. Each round also makes a connection that fails and is dropped.
    auto attempt = [&](int i) {
        query->SetSQL(i % 2 ? "SELECT nothing FROM Typy" : "SELECT id FROM Typy");  // failing, or left unread
        try {
            query->Open();
        } catch (const EIBInterBaseError&) {
        }
        auto missing = Connect(folder / "chybí.dat");
        EXPECT_THROW(missing->Open(), EIBInterBaseError);
    };
    attempt(1);  // the engine opens files of its own at its first failures
    const int descriptors = OpenDescriptors();
    // After a thousand rounds even one descriptor lost per round would stand out clearly against
    // the count taken before.
    for (int i = 0; i < 1000; ++i) attempt(i);
    query->Close();
    EXPECT_EQ(Count("MON$STATEMENTS", mine), 0);
    EXPECT_EQ(Count("MON$TRANSACTIONS", mine), 1);  // the default transaction, still open
    EXPECT_EQ(OpenDescriptors(), descriptors);

    database.reset();  // the attachment goes with its transaction and statements
    EXPECT_EQ(Count("MON$ATTACHMENTS", "MON$ATTACHMENT_ID = " + std::to_string(ours)), 0);
    EXPECT_EQ(Count("MON$TRANSACTIONS", mine), 0);
}

// A signal that interrupts a wait (the splash's sleep, the event loop's poll) leaves errno at
// EINTR; the engine took it for its own and repeated a step of the detach for ever.
TEST_F(FirebirdTest, CallsReturnWhateverErrnoASignalLeftBehind)
{
    // errno belongs to a thread, so it has to be set on the thread that makes the calls. It is set
    // again before each step because the call before may have changed it.
    auto steps = std::async(std::launch::async, [&] {
        auto fresh = Connect(file);
        TIBQuery q(*fresh);
        q.SetSQL("SELECT id FROM Typy ORDER BY id");
        errno = EINTR;
        q.Open();  // connects, starts the transaction, prepares, executes, fetches
        errno = EINTR;
        q.Next();
        const int second = q.FieldByName("id").AsInteger();
        errno = EINTR;
        // Closed explicitly so that the detach itself runs with EINTR in errno.
        fresh->Close();
        return second;
    });
    if (steps.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "a call into the client library did not return";
        // _Exit flushes no streams, so the failure just reported could be lost without this.
        // Returning is no way out, since the destructor of a future from std::async waits for its
        // thread.
        std::fflush(nullptr);
        std::_Exit(1);  // the call spins on: end here rather than hang the run
    }
    EXPECT_EQ(steps.get(), 2);
}

TEST_F(FirebirdTest, TheDefaultTransactionStartsOnceAndStaysOpen)
{
    EXPECT_FALSE(database->DefaultTransaction().Active());
    const int connection = CurrentConnection(*query);
    EXPECT_TRUE(database->DefaultTransaction().Active());
    query->SetSQL("SELECT CURRENT_TRANSACTION AS T FROM RDB$DATABASE");
    query->Open();
    const int transaction = query->FieldByName("T").AsInteger();
    // Opening again without SetSQL runs the same statement anew. The same transaction number shows
    // that no new transaction was started for it.
    query->Open();
    EXPECT_EQ(query->FieldByName("T").AsInteger(), transaction);
    EXPECT_EQ(CurrentConnection(*query), connection);  // connected once
}

TEST(FirebirdClient, ALibraryThatCannotBeLoadedIsNamed)
{
    // Two ways to fail: the first library does not exist, while the second can be loaded but has
    // none of the Firebird client's functions. The message must name the library in both cases.
    for (const std::string name : {"libfbclient-nonexistent.so.2", "libc.so.6"}) {
        try {
            LoadFbClient(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const EIBClientError& e) {
            EXPECT_NE(std::string(e.what()).find("„" + name + "“"), std::string::npos) << e.what();
        }
    }
}
