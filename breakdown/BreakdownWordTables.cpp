#include "breakdown/BreakdownWordTables.h"

namespace {

namespace Kind = BreakdownTokenKind;
namespace Code = BreakdownOperatorCode;

// One value per distinct meaning.
enum Meaning : std::int32_t {
    OpenParenthesis,
    CloseParenthesis,
    Not,
    Bar,
    Comma,
    Semicolon,
    Minus,
    Of,
    Whose,
    As,
    Exists,
    NotExists,
    If,
    Then,
    Else,
    And,
    Or,
    It,
    Plus,
    Times,
    Divide,
    Mod,
    Concatenation,
    Equal,
    NotEqual,
    Less,
    NotLess,
    Greater,
    NotGreater,
    LessOrEqual,
    NotLessOrEqual,
    GreaterOrEqual,
    NotGreaterOrEqual,
    StartsWith,
    NotStartsWith,
    EndsWith,
    NotEndsWith,
    Contains,
    NotContains,
    ContainedBy,
    NotContainedBy,
    MeaningCount
};

constexpr std::int32_t NoMeaning = -1;

struct EntryActions {
    GuardParsingAction openParenthesis{Kind::OpenParenthesis};
    GuardParsingAction closeParenthesis{Kind::CloseParenthesis};
    GuardParsingAction notKeyword{Kind::Not};
    GuardParsingAction bar{Kind::Bar};
    GuardParsingAction comma{Kind::Comma};
    GuardParsingAction semicolon{Kind::Semicolon};
    GuardParsingAction minus{Kind::Minus};
    GuardParsingAction of{Kind::Of};
    GuardParsingAction whose{Kind::Whose};
    GuardParsingAction as{Kind::As};
    GuardParsingAction exists{Kind::Exists};
    GuardParsingAction notExists{Kind::NotExists};
    GuardParsingAction ifKeyword{Kind::If};
    GuardParsingAction thenKeyword{Kind::Then};
    GuardParsingAction elseKeyword{Kind::Else};
    GuardParsingAction andKeyword{Kind::And};
    GuardParsingAction orKeyword{Kind::Or};
    GuardItAction it;
    GuardOperatorAction plus{Kind::Plus, {Code::Plus, 0, 0}};
    GuardOperatorAction times{Kind::Product, {Code::Times, 0, 0}};
    GuardOperatorAction divide{Kind::Product, {Code::Divide, 0, 0}};
    GuardOperatorAction mod{Kind::Product, {Code::Mod, 0, 0}};
    GuardOperatorAction concatenation{Kind::Product, {Code::Concatenation, 0, 0}};
    GuardOperatorAction equal{Kind::Relation, {Code::Equality, 0, 0}};
    GuardOperatorAction notEqual{Kind::Relation, {Code::Equality, 0, 1}};
    GuardOperatorAction less{Kind::Relation, {Code::LessThan, 0, 0}};
    GuardOperatorAction notLess{Kind::Relation, {Code::LessThan, 0, 1}};
    GuardOperatorAction greater{Kind::Relation, {Code::LessThan, 1, 0}};
    GuardOperatorAction notGreater{Kind::Relation, {Code::LessThan, 1, 1}};
    GuardOperatorAction lessOrEqual{Kind::Relation, {Code::LessThanOrEqual, 0, 0}};
    GuardOperatorAction notLessOrEqual{Kind::Relation, {Code::LessThanOrEqual, 0, 1}};
    GuardOperatorAction greaterOrEqual{Kind::Relation, {Code::LessThanOrEqual, 1, 0}};
    GuardOperatorAction notGreaterOrEqual{Kind::Relation, {Code::LessThanOrEqual, 1, 1}};
    GuardOperatorAction startsWith{Kind::Relation, {Code::StartsWith, 0, 0}};
    GuardOperatorAction notStartsWith{Kind::Relation, {Code::StartsWith, 0, 1}};
    GuardOperatorAction endsWith{Kind::Relation, {Code::EndsWith, 0, 0}};
    GuardOperatorAction notEndsWith{Kind::Relation, {Code::EndsWith, 0, 1}};
    GuardOperatorAction contains{Kind::Relation, {Code::Contains, 0, 0}};
    GuardOperatorAction notContains{Kind::Relation, {Code::Contains, 0, 1}};
    GuardOperatorAction containedBy{Kind::Relation, {Code::Contains, 1, 0}};
    GuardOperatorAction notContainedBy{Kind::Relation, {Code::Contains, 1, 1}};

    // In the order of Meaning.
    const GuardParsingAction* byMeaning[MeaningCount] = {&openParenthesis,
                                                         &closeParenthesis,
                                                         &notKeyword,
                                                         &bar,
                                                         &comma,
                                                         &semicolon,
                                                         &minus,
                                                         &of,
                                                         &whose,
                                                         &as,
                                                         &exists,
                                                         &notExists,
                                                         &ifKeyword,
                                                         &thenKeyword,
                                                         &elseKeyword,
                                                         &andKeyword,
                                                         &orKeyword,
                                                         &it,
                                                         &plus,
                                                         &times,
                                                         &divide,
                                                         &mod,
                                                         &concatenation,
                                                         &equal,
                                                         &notEqual,
                                                         &less,
                                                         &notLess,
                                                         &greater,
                                                         &notGreater,
                                                         &lessOrEqual,
                                                         &notLessOrEqual,
                                                         &greaterOrEqual,
                                                         &notGreaterOrEqual,
                                                         &startsWith,
                                                         &notStartsWith,
                                                         &endsWith,
                                                         &notEndsWith,
                                                         &contains,
                                                         &notContains,
                                                         &containedBy,
                                                         &notContainedBy};
};

const EntryActions& Actions() {
    static const EntryActions actions;
    return actions;
}

const SortedWordEntry KeywordEntries[] = {
    {"and ", And},
    {"as ", As},
    {"contains ", Contains},
    {"does not contain ", NotContains},
    {"does not end with ", NotEndsWith},
    {"does not equal ", NotEqual},
    {"does not start with ", NotStartsWith},
    {"else ", Else},
    {"ends with ", EndsWith},
    {"equals ", Equal},
    {"exist ", Exists},
    {"exist no ", NotExists},
    {"exists ", Exists},
    {"exists no ", NotExists},
    {"if ", If},
    {"is ", Equal},
    {"is contained by ", ContainedBy},
    {"is equal to ", Equal},
    {"is greater than ", Greater},
    {"is greater than or equal to ", GreaterOrEqual},
    {"is less than ", Less},
    {"is less than or equal to ", LessOrEqual},
    {"is not ", NotEqual},
    {"is not contained by ", NotContainedBy},
    {"is not equal to ", NotEqual},
    {"is not greater than ", NotGreater},
    {"is not greater than or equal to ", NotGreaterOrEqual},
    {"is not less than ", NotLess},
    {"is not less than or equal to ", NotLessOrEqual},
    {"it ", It},
    {"mod ", Mod},
    {"not ", Not},
    {"of ", Of},
    {"or ", Or},
    {"starts with ", StartsWith},
    {"then ", Then},
    {"there do not exist ", NotExists},
    {"there does not exist ", NotExists},
    {"there exist ", Exists},
    {"there exist no ", NotExists},
    {"there exists ", Exists},
    {"there exists no ", NotExists},
    {"whose ", Whose},
    {nullptr, NoMeaning},
};

const SortedWordEntry OperatorEntries[] = {
    {"!=", NotEqual}, {"&", Concatenation}, {"(", OpenParenthesis}, {")", CloseParenthesis}, {"*", Times},
    {"+", Plus},      {",", Comma},         {"-", Minus},           {"/", Divide},           {";", Semicolon},
    {"<", Less},      {"<=", LessOrEqual},  {"=", Equal},           {">", Greater},          {">=", GreaterOrEqual},
    {"|", Bar},       {nullptr, NoMeaning},
};

const SortedWordEntry ArticleEntries[] = {
    {"a", 1},
    {"an", 1},
    {"the", 1},
    {nullptr, 0},
};

} // namespace

// The entry actions are built with the keyword table, on the first lexer.
const SortedWordTable& BreakdownKeywordTable() {
    static const SortedWordTable table = (Actions(), SortedWordTable::FromZeroTerminated(KeywordEntries));
    return table;
}

const SortedWordTable& BreakdownOperatorTable() {
    static const SortedWordTable table = SortedWordTable::FromZeroTerminated(OperatorEntries);
    return table;
}

const SortedWordTable& BreakdownArticleTable() {
    static const SortedWordTable table = SortedWordTable::FromZeroTerminated(ArticleEntries);
    return table;
}

const GuardParsingAction& BreakdownEntryAction(std::int32_t value) {
    if (value < 0 || value >= MeaningCount)
        throw BreakdownNoSuchEntryAction();
    return *Actions().byMeaning[value];
}
