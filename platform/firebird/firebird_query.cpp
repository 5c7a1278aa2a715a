/*
 * Runs one SQL statement at a time through the Firebird client's DSQL calls and turns the columns
 * of its current row into C++ values. SetSQL splits the text into question marks and value slots;
 * Open prepares, binds and executes it and fetches the first row. The row buffers belong to
 * TStatement and are overwritten by every fetch, while a TIBField holds no value and decodes the
 * buffer when it is read. The serial number ties a field to the result it was found in. The
 * calling order is SetSQL, parameter values, Open, then field reads and Next until Eof.
 */
#include "platform/firebird/firebird_query.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/plain/cp1250.h"
#include "platform/firebird/firebird_client.h"
#include "platform/firebird/firebird_database.h"
#include "platform/firebird/firebird_errors.h"

namespace {

// The cast is needed because bytes of UTF-8 text above 127 are negative where char is signed, and
// std::isalpha is undefined for those. A digit may continue a name but not start one, so the 12:30
// in a text is no parameter.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

std::string Upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

bool SameName(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

struct TFreeSqlda {
    void operator()(XSQLDA* p) const { std::free(p); }
};
using TSqlda = std::unique_ptr<XSQLDA, TFreeSqlda>;

// XSQLDA ends in an array of varying length, so its size comes from XSQLDA_LENGTH and its memory
// from calloc, which the deleter must match with free. Count 0 still gets one entry, so a
// statement without parameters has a valid descriptor. The engine reads in sqln how many entries
// fit and reports in sqld how many it needs.
TSqlda NewSqlda(int count)
{
    count = std::max(count, 1);
    auto* p = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count)));
    if (!p) throw std::bad_alloc();
    p->version = SQLDA_VERSION1;
    p->sqln = static_cast<ISC_SHORT>(count);
    return TSqlda(p);
}

// Gives 1 for n of zero or less; the result fits 64 bits up to n = 18.
std::int64_t PowerOf10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

// One pass over the text: A = :x OR B = ':y' becomes A = ? OR B = ':y' with the single name x,
// because quoted pieces and comments are copied whole before a colon in them could be looked at.
TParsedStatement ParseNamedParams(std::string_view Sql)
{
    TParsedStatement parsed;
    parsed.Text.reserve(Sql.size());
    std::size_t i = 0;
    // Copies from i through the end mark and leaves i behind it. Without an end mark the rest of
    // the text is copied, so an unclosed quote reaches the engine as it was written.
    auto copyUntil = [&](std::string_view end) {
        const std::size_t stop = Sql.find(end, i);
        const std::size_t upTo = stop == std::string_view::npos ? Sql.size() : stop + end.size();
        parsed.Text.append(Sql.substr(i, upTo - i));
        i = upTo;
    };
    while (i < Sql.size()) {
        const char c = Sql[i];
        if (c == '\'' || c == '"') {
            // A quote inside is written twice, which this reads as two quoted pieces.
            parsed.Text += c;
            // The opening quote must be passed first, or the search would find it again and stop
            // at once.
            ++i;
            copyUntil(std::string_view(&c, 1));
        } else if (c == '-' && i + 1 < Sql.size() && Sql[i + 1] == '-') {
            copyUntil("\n");
        } else if (c == '/' && i + 1 < Sql.size() && Sql[i + 1] == '*') {
            copyUntil("*/");
        } else if (c == ':' && i + 1 < Sql.size() && IsNameStart(Sql[i + 1])) {
            std::size_t end = i + 1;
            while (end < Sql.size() && IsNameChar(Sql[end])) ++end;
            parsed.ParamNames.emplace_back(Sql.substr(i + 1, end - i - 1));
            parsed.Text += '?';
            i = end;
        } else {
            parsed.Text += c;
            ++i;
        }
    }
    return parsed;
}

// The converted bytes are kept, and Open points the engine's descriptor straight at them.
void TIBParam::SetAsString(const std::string& Utf8) { value_ = cp1250::FromUtf8(Utf8); }

// A prepared and executed statement with the buffers of its parameters and of its row.
struct TIBQuery::TStatement {
    explicit TStatement(const TFbClient& Client) : client(Client) {}
    ~TStatement()
    {
        // The handle is 0 when allocation failed, and there is nothing to drop then.
        if (!handle) return;
        ISC_STATUS_ARRAY status{};
        client.dsql_free_statement(status, &handle, DSQL_drop);
        // A first element of 1 with a nonzero code after it is how the engine marks an error. It
        // is printed rather than thrown, because a destructor that runs during another exception
        // would end the program by throwing.
        if (status[0] == 1 && status[1] != 0)
            std::fprintf(stderr, "zanteva: freeing a catalogue statement: %s\n", client.StatusText(status).c_str());
    }

    void Check(const ISC_STATUS* status) const { client.Check(status); }
    const XSQLVAR& Column(int i) const { return out->sqlvar[i]; }

    // Only a reference, so the client must outlive the statement.
    const TFbClient& client;
    isc_stmt_handle handle = 0;
    TSqlda out, in;
    std::vector<std::vector<std::int64_t>> outData;  // 8-byte aligned value buffers
    // The descriptor's sqlind and sqldata pointers lead into these vectors, so they must not be
    // resized once Open has set the pointers.
    std::vector<short> outNull;
    std::vector<std::string> names;  // upper-cased output names
    std::vector<std::int32_t> inIntegers;
    std::vector<short> inNull;
    bool cursor = false;  // the statement has a result to fetch from
    // True until a fetch delivers a row, so a statement without result columns counts as being at
    // its end.
    bool eof = true;
    long rowsFetched = 0;
};

TIBQuery::TIBQuery(TIBDatabase& Database) : database_(&Database) { Database.Register(this); }

TIBQuery::~TIBQuery()
{
    Close();
    if (database_) database_->Unregister(this);
}

void TIBQuery::SetSQL(const std::string& Utf8)
{
    Close();
    // Counted here as well, because Close leaves the serial alone when no result was open.
    ++serial_;
    sql_ = Utf8;
    parsed_ = ParseNamedParams(sql_);
    params_.clear();
    for (const std::string& name : parsed_.ParamNames) {
        // One value serves every place of a name: with :id and :ID in the text, ParamNames has two
        // entries and params_ one.
        const bool known = std::any_of(params_.begin(), params_.end(),
                                       [&](const TIBParam& p) { return SameName(p.name_, name); });
        if (known) continue;
        params_.emplace_back();
        params_.back().name_ = name;
    }
}

// The reference points into params_ and is valid until SetSQL rebuilds that vector.
TIBParam& TIBQuery::ParamByName(std::string_view Name)
{
    for (TIBParam& param : params_)
        if (SameName(param.name_, Name)) return param;
    throw EIBClientError("Dotaz nemá parametr " + std::string(Name) + ".");
}

bool TIBQuery::Active() const { return statement_ != nullptr; }

void TIBQuery::Close()
{
    if (!statement_) return;
    statement_.reset();
    // Fields found in the closed result now fail their serial check.
    ++serial_;
}

void TIBQuery::Open()
{
    Close();
    ++serial_;
    if (!database_) throw EIBClientError("Dotaz nemá databázi.");
    // Runs before the parameters are checked and before the database is connected.
    if (OnOpen) OnOpen(sql_);
    for (const TIBParam& param : params_)
        if (std::holds_alternative<std::monostate>(param.value_))
            throw EIBClientError("Parametr " + param.name_ + " dotazu nemá hodnotu.");
    const std::string text = cp1250::FromUtf8(parsed_.Text);

    TIBTransaction& transaction = database_->DefaultTransaction();
    transaction.StartTransaction();  // connects first when needed
    const TFbClient& client = database_->Client();
    // Kept in a local until execution has succeeded: an exception in any step below destroys it,
    // which drops the handle, and statement_ stays empty, so the query remains closed.
    auto st = std::make_unique<TStatement>(client);
    ISC_STATUS_ARRAY status{};
    client.dsql_allocate_statement(status, database_->Handle(), &st->handle);
    // Keeps the destructor from dropping a handle that was not allocated.
    if (status[0] == 1 && status[1] != 0) st->handle = 0;
    st->Check(status);

    const unsigned short dialect = static_cast<unsigned short>(database_->Params.SqlDialect);
    // Room for 16 columns is a first guess. With 20 columns the prepare reports sqld = 20 against
    // sqln = 16, and the statement is described again into a descriptor of 20.
    st->out = NewSqlda(16);
    client.dsql_prepare(status, transaction.Handle(), &st->handle, 0, text.c_str(), dialect, st->out.get());
    st->Check(status);
    if (st->out->sqld > st->out->sqln) {
        st->out = NewSqlda(st->out->sqld);
        client.dsql_describe(status, &st->handle, 1, st->out.get());
        st->Check(status);
    }
    const int columns = st->out->sqld;
    st->outData.resize(static_cast<std::size_t>(columns));
    st->outNull.assign(static_cast<std::size_t>(columns), 0);
    for (int i = 0; i < columns; ++i) {
        XSQLVAR& var = st->out->sqlvar[i];
        // The 2 extra bytes hold the length that precedes a VARCHAR value, and the sum is rounded
        // up to whole 8-byte units: sqllen 20 gives (20 + 2 + 7) / 8 = 3 units, or 24 bytes.
        st->outData[static_cast<std::size_t>(i)].assign((static_cast<std::size_t>(var.sqllen) + 2 + 7) / 8, 0);
        var.sqldata = reinterpret_cast<ISC_SCHAR*>(st->outData[static_cast<std::size_t>(i)].data());
        var.sqlind = &st->outNull[static_cast<std::size_t>(i)];
        // The alias is taken by its length, not up to a terminating zero.
        st->names.push_back(Upper(std::string_view(var.aliasname, static_cast<std::size_t>(var.aliasname_length))));
    }

    const int places = static_cast<int>(parsed_.ParamNames.size());
    st->in = NewSqlda(places);
    client.dsql_describe_bind(status, &st->handle, 1, st->in.get());
    st->Check(status);
    // A bare question mark in the text causes this: A = ? AND B = :b has two places but one name.
    // The check also guarantees that the loop below handles every place the engine expects.
    if (st->in->sqld != places)
        throw EIBClientError("Dotaz má " + std::to_string(st->in->sqld) + " míst pro parametry, pojmenovaných je " +
                             std::to_string(places) + ".");
    // Sized in full before the loop, which stores pointers to the elements.
    st->inIntegers.assign(static_cast<std::size_t>(places), 0);
    st->inNull.assign(static_cast<std::size_t>(places), 0);
    static char emptyText = 0;
    for (int i = 0; i < places; ++i) {
        XSQLVAR& var = st->in->sqlvar[i];
        const TIBParam& param = ParamByName(parsed_.ParamNames[static_cast<std::size_t>(i)]);
        var.sqlind = &st->inNull[static_cast<std::size_t>(i)];
        // The value is sent as a whole number and the engine converts it. For a NUMERIC(9,2) place
        // the described scale is -2, and a 5 sent with that scale would mean 0.05.
        var.sqlscale = 0;
        if (const auto* number = std::get_if<std::int32_t>(&param.value_)) {
            st->inIntegers[static_cast<std::size_t>(i)] = *number;
            // The added 1 is the flag for a type with a NULL indicator; the indicator stays 0,
            // meaning that a value is present.
            var.sqltype = SQL_LONG + 1;
            var.sqlsubtype = 0;
            var.sqllen = sizeof(std::int32_t);
            var.sqldata = reinterpret_cast<ISC_SCHAR*>(&st->inIntegers[static_cast<std::size_t>(i)]);
        } else {
            const std::string& bytes = std::get<std::string>(param.value_);
            const int described = var.sqltype & ~1;
            // A text keeps the character set the engine expects at its place: the connection's.
            if (described != SQL_TEXT && described != SQL_VARYING) var.sqlsubtype = 0;
            // sqllen is a signed 16-bit number, so a longer text could not be described.
            if (bytes.size() > 32767) throw EIBClientError("Parametr " + param.name_ + " dotazu je příliš dlouhý.");
            var.sqltype = SQL_TEXT + 1;
            var.sqllen = static_cast<ISC_SHORT>(bytes.size());
            // The bytes are not copied: the descriptor points into the parameter's own value,
            // which has to stay unchanged until the execute below. An empty text still gets a
            // valid address.
            var.sqldata = bytes.empty() ? &emptyText : const_cast<ISC_SCHAR*>(bytes.data());
        }
    }

    client.dsql_execute(status, transaction.Handle(), &st->handle, 1, st->in.get());
    st->Check(status);
    st->cursor = columns > 0;
    // Must come before Fetch, which works on statement_.
    statement_ = std::move(st);
    if (statement_->cursor) Fetch();
}

// Replaces the row in the buffers with the next one; needs an executed statement that has a
// cursor.
void TIBQuery::Fetch()
{
    TStatement& st = *statement_;
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = st.client.dsql_fetch(status, &st.handle, 1, st.out.get());
    if (result == 0) {
        st.eof = false;
        ++st.rowsFetched;
        return;
    }
    st.eof = true;
    // 100 is the engine's code for the end of the rows, not an error.
    if (result == 100) return;
    // A row that cannot be read ends the result: nothing after it is read as this statement's.
    std::string message = st.client.StatusText(status);
    // This destroys the statement that st refers to, so the message had to be taken before.
    Close();
    throw EIBInterBaseError(message);
}

void TIBQuery::First()
{
    if (!Active()) throw EIBClientError("Dotaz není otevřen.");
    // The cursor moves only forward, so once a second row has been read the way back is a new run.
    // That changes the serial, and fields found earlier must be looked up again.
    if (statement_->rowsFetched > 1) Open();
}

void TIBQuery::Next()
{
    if (!Active()) throw EIBClientError("Dotaz není otevřen.");
    // At the end this does nothing, so the exhausted cursor is not fetched from again.
    if (!statement_->eof) Fetch();
}

bool TIBQuery::Eof() const { return !statement_ || statement_->eof; }

TIBField TIBQuery::FieldByName(std::string_view Name) const
{
    if (!statement_) throw EIBClientError("Dotaz není otevřen: sloupec " + std::string(Name) + " nelze najít.");
    const std::string wanted = Upper(Name);
    const auto& names = statement_->names;
    // When two columns share a name, the first one is found.
    const auto found = std::find(names.begin(), names.end(), wanted);
    if (found == names.end()) throw EIBClientError("Dotaz nemá sloupec " + std::string(Name) + ".");
    // The field can be kept from row to row: moving to another row leaves serial_ as it is, and
    // each read decodes the buffer anew.
    return TIBField(*this, static_cast<int>(found - names.begin()), *found, serial_);
}

namespace {

// The kind decides which member counts. Integer means integer times ten to the power of scale, so
// 1250 with scale -2 is 12.50; Boolean uses integer as 0 or 1.
struct TValue {
    enum class Kind { Null, Integer, Real, Text, Boolean } kind = Kind::Null;
    std::int64_t integer = 0;
    int scale = 0;
    double real = 0;
    std::string text;  // code page 1250
};

// The engine's buffers need not be aligned for the type: the bytes are copied out.
template <class T>
T Unaligned(const char* data)
{
    T x;
    std::memcpy(&x, data, sizeof x);
    return x;
}

template <class T>
void SetInteger(TValue& v, const char* data, int scale)
{
    v.kind = TValue::Kind::Integer;
    v.integer = Unaligned<T>(data);
    v.scale = scale;
}

template <class T>
void SetReal(TValue& v, const char* data)
{
    v.kind = TValue::Kind::Real;
    v.real = Unaligned<T>(data);
}

TValue ReadValue(const XSQLVAR& var)
{
    TValue v;
    // An odd type says that the indicator is in use, and -1 there means NULL. The buffer is not
    // looked at then, and v keeps its initial kind Null.
    if ((var.sqltype & 1) && *var.sqlind == -1) return v;
    const char* data = var.sqldata;
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
        v.kind = TValue::Kind::Text;
        // A CHAR value comes padded with blanks to its full length, and they are kept here.
        v.text.assign(data, static_cast<std::size_t>(var.sqllen));
        break;
    case SQL_VARYING: {
        const auto length = Unaligned<short>(data);
        v.kind = TValue::Kind::Text;
        // The clamp keeps the copy within the column's buffer whatever length stands in front of
        // the text.
        v.text.assign(data + sizeof(short), static_cast<std::size_t>(std::clamp<int>(length, 0, var.sqllen)));
        break;
    }
    case SQL_SHORT: SetInteger<std::int16_t>(v, data, var.sqlscale); break;
    case SQL_LONG: SetInteger<std::int32_t>(v, data, var.sqlscale); break;
    case SQL_INT64: SetInteger<std::int64_t>(v, data, var.sqlscale); break;
    case SQL_FLOAT: SetReal<float>(v, data); break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: SetReal<double>(v, data); break;
    case SQL_BOOLEAN:
        v.kind = TValue::Kind::Boolean;
        v.integer = *reinterpret_cast<const unsigned char*>(data) ? 1 : 0;
        break;
    default:
        throw EIBClientError("Sloupec " + std::string(var.aliasname, static_cast<std::size_t>(var.aliasname_length)) +
                             " má typ, který program nečte.");
    }
    return v;
}

}  // namespace

const std::string& TIBField::Name() const { return name_; }

namespace {

// Works on integers alone, so no digit is lost to rounding: 1250 with scale -2 gives unit 100,
// whole 12 and part 50, hence 12.50.
std::string IntegerText(std::int64_t value, int scale)
{
    if (scale >= 0) return std::to_string(value * PowerOf10(scale));
    const std::int64_t unit = PowerOf10(-scale);
    const std::int64_t whole = value / unit;
    const std::int64_t part = std::abs(value % unit);
    std::string digits = std::to_string(part);
    // Restores the zeros that the remainder lost: part 5 with scale -2 becomes 05.
    digits.insert(0, static_cast<std::size_t>(-scale) - digits.size(), '0');
    // A value between -1 and 0 has a whole part of 0, which carries no sign, so -5 with scale -2
    // needs the minus added to become -0.05.
    return (value < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + digits;
}

}  // namespace

// The gate for all value reads. The serial is compared before the index is used, because after
// another Open the same index may belong to a different column. The field holds a plain pointer to
// its query and must not outlive it.
int TIBField::CurrentIndex() const
{
    const auto& st = query_->statement_;
    if (!st || query_->serial_ != serial_)
        throw EIBClientError("Výsledek dotazu se mezitím změnil: sloupec " + name_ + " nelze přečíst.");
    if (st->eof) throw EIBClientError("Dotaz nemá aktuální řádek: sloupec " + name_ + " nelze přečíst.");
    return index_;
}

bool TIBField::IsNull() const
{
    const int i = CurrentIndex();
    return ReadValue(query_->statement_->Column(i)).kind == TValue::Kind::Null;
}

// Converts only what is exactly a 32-bit whole number; anything else throws instead of being
// rounded or cut.
std::int32_t TIBField::AsInteger() const
{
    const int i = CurrentIndex();
    const TValue v = ReadValue(query_->statement_->Column(i));
    auto notInteger = [&](const std::string& shown) {
        return EIBClientError("Hodnota „" + shown + "“ sloupce " + name_ + " není celé číslo.");
    };
    std::int64_t result = 0;
    switch (v.kind) {
    case TValue::Kind::Null: throw EIBClientError("Sloupec " + name_ + " nemá hodnotu (NULL).");
    case TValue::Kind::Boolean: return static_cast<std::int32_t>(v.integer);
    case TValue::Kind::Integer:
        if (v.scale < 0) {
            const std::int64_t unit = PowerOf10(-v.scale);
            // A stored 1200 with scale -2 is accepted as 12, while 1250 leaves a remainder of 50
            // and is refused, shown as 12.50.
            if (v.integer % unit != 0) throw notInteger(IntegerText(v.integer, v.scale));
            result = v.integer / unit;
        } else {
            result = v.integer * PowerOf10(v.scale);
        }
        break;
    case TValue::Kind::Real:
        // The limit must be tested before the cast, since converting a double outside the 64-bit
        // range is undefined. 2147483648.0 itself passes here and is refused by the common range
        // check below.
        if (!std::isfinite(v.real) || v.real != std::trunc(v.real) || std::fabs(v.real) > 2147483648.0)
            throw notInteger(std::to_string(v.real));
        result = static_cast<std::int64_t>(v.real);
        break;
    case TValue::Kind::Text: {
        std::string_view t = v.text;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // std::from_chars does not accept a leading plus sign.
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), result);
        // The number must use up the whole trimmed text: for 12a, end stops at the a and the value
        // is refused.
        if (t.empty() || error != std::errc() || end != t.data() + t.size()) throw notInteger(cp1250::ToUtf8(v.text));
        break;
    }
    }
    // Reached by integers, reals and texts alike, whose result was held in 64 bits until now.
    if (result < std::numeric_limits<std::int32_t>::min() || result > std::numeric_limits<std::int32_t>::max())
        throw notInteger(std::to_string(result));
    return static_cast<std::int32_t>(result);
}

std::string TIBField::AsString() const
{
    const int i = CurrentIndex();
    const TValue v = ReadValue(query_->statement_->Column(i));
    switch (v.kind) {
    case TValue::Kind::Null: throw EIBClientError("Sloupec " + name_ + " nemá hodnotu (NULL).");
    case TValue::Kind::Boolean: return v.integer ? "True" : "False";
    case TValue::Kind::Integer: return IntegerText(v.integer, v.scale);
    case TValue::Kind::Real: {
        char buffer[32];
        // Writes the shortest text that reads back as the same double, with a decimal point in any
        // locale: 0.1 stays 0.1.
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v.real);
        return error == std::errc() ? std::string(buffer, end) : std::to_string(v.real);
    }
    // The padding blanks of a CHAR column are still at the end of the text.
    case TValue::Kind::Text: return cp1250::ToUtf8(v.text);
    }
    return {};
}
