#pragma once
// The one query component over a catalogue connection: a statement text with named parameters
// (":name"), opened in the connection's default transaction and read row by row from the first
// to the end, its columns found by name with the letter case ignored. Texts are UTF-8 here and
// code page 1250 on the wire.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TIBDatabase;
class TIBQuery;

// The statement text with every ":name" outside quotes and comments replaced by "?", and the
// parameter names in the order of their places (a name used twice stands twice).
struct TParsedStatement {
    std::string Text;
    std::vector<std::string> ParamNames;
};
TParsedStatement ParseNamedParams(std::string_view Sql);

// A parameter of the statement; a value set stays until the statement text is replaced.
class TIBParam {
public:
    void SetAsInteger(std::int32_t Value) { value_ = Value; }
    // Throws ECodePageError when the text holds a character that code page 1250 cannot hold.
    void SetAsString(const std::string& Utf8);

private:
    friend class TIBQuery;
    std::string name_;                                        // as the statement writes it
    std::variant<std::monostate, std::int32_t, std::string> value_;  // text: code page 1250
};

// One column of the query's current row. Reads throw EIBClientError when the query has no
// current row (closed, or at its end), when the value is NULL, or when it cannot be converted.
class TIBField {
public:
    bool IsNull() const;
    std::int32_t AsInteger() const;
    std::string AsString() const;  // UTF-8
    // The column's name as the engine gives it (upper case).
    const std::string& Name() const;

private:
    friend class TIBQuery;
    TIBField(const TIBQuery& Query, int Index, std::string Name, std::uint64_t Serial)
        : query_(&Query), index_(Index), name_(std::move(Name)), serial_(Serial) {}
    // The column's index in the current row; the field belongs to the result it was found in,
    // and reading it after that result has been replaced, or at its end, throws.
    int CurrentIndex() const;

    const TIBQuery* query_;
    int index_;
    std::string name_;
    std::uint64_t serial_;
};

class TIBQuery {
public:
    // Runs its statements in the database's default transaction.
    explicit TIBQuery(TIBDatabase& Database);
    ~TIBQuery();
    TIBQuery(const TIBQuery&) = delete;
    TIBQuery& operator=(const TIBQuery&) = delete;

    // Replacing the text closes the result of the previous statement and forgets its
    // parameters' values.
    void SetSQL(const std::string& Utf8);
    void ClearSQL() { SetSQL({}); }
    const std::string& SQL() const { return sql_; }

    // Letter case ignored. Throws EIBClientError when the text has no such parameter.
    TIBParam& ParamByName(std::string_view Name);

    // Connects the database and starts its default transaction when needed, prepares and runs
    // the statement and stands on its first row (Eof when there is none). Every parameter must
    // have a value. On a failure the query is closed and the error thrown (EIBInterBaseError
    // with the engine's text, EIBClientError for ours); no handle is left behind.
    void Open();
    // Gives up the result and its statement handle; the transaction stays.
    void Close();
    bool Active() const;

    // Back to the first row (the statement runs again when rows after the first were read).
    void First();
    // The next row; at the end Eof becomes true.
    void Next();
    bool Eof() const;

    // Letter case ignored. Throws EIBClientError when the open statement has no such column.
    TIBField FieldByName(std::string_view Name) const;

    // Changes with every new text, every Open and every Close of an open result.
    // A reader that lets other handlers run between two rows notes it and stops reading when it
    // has moved: the rows are then another statement's.
    std::uint64_t Serial() const { return serial_; }

    // Called with the statement text at every Open, before it runs.
    std::function<void(const std::string& Sql)> OnOpen;

private:
    friend class TIBDatabase;
    friend class TIBField;
    struct TStatement;

    void Fetch();

    TIBDatabase* database_;
    std::string sql_;
    TParsedStatement parsed_;
    std::vector<TIBParam> params_;
    std::unique_ptr<TStatement> statement_;
    std::uint64_t serial_ = 0;
};
