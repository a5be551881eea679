#include "foundation/FormatString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
std::string Text(const CharBuffer& buffer) {
    return std::string(buffer.Text(), buffer.Size());
}

std::string WithoutArguments(const char* format) {
    return Text(FormatWithoutArguments(MakeFormat(format)));
}

// Binds the values to the format and expands it.
std::string Expand(const char* format, std::vector<ConstData> values) {
    std::vector<FormatBinding> bindings(values.size());
    ConstData text(format);
    BindFormatArguments(text, values.data(), values.size(), bindings.data(), bindings.size());
    CharBuffer expanded = ExpandFormat(text, bindings.data(), bindings.size());
    EXPECT_EQ('\0', expanded.Text()[expanded.Size()]) << "the expansion is NUL-terminated";
    return Text(expanded);
}

enum class Failure { None, BadFormat, Improper, Undefined, TooMany, TooFew };

Failure FailureOf(const std::function<void()>& run) {
    try {
        run();
        return Failure::None;
    } catch (const BadFormatStringError&) {
        return Failure::BadFormat;
    } catch (const ImproperFormatVariableName&) {
        return Failure::Improper;
    } catch (const UndefinedFormatVariable&) {
        return Failure::Undefined;
    } catch (const TooManyFormatArguments&) {
        return Failure::TooMany;
    } catch (const TooFewFormatArguments&) {
        return Failure::TooFew;
    }
}
} // namespace

TEST(FormatWithoutArguments, ExpandsLiteralsAndBuiltinVariables) {
    struct {
        const char* format;
        const char* expanded;
    } const cases[] = {
        {"Output", "Output"},
        {"a{_obrace}b{_cbrace}", "a{b}"},
        {"x{_crlf}y", "x\r\ny"},
        {"{_cr}{_lf}{_tab}", "\r\n\t"},
        {"abc}def", "abc}def"},
        {"", ""},
        {"{_obrace}name{_cbrace} is literal, and so is a long tail beyond sixteen bytes",
         "{name} is literal, and so is a long tail beyond sixteen bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expanded, WithoutArguments(c.format)) << c.format;
}

TEST(FormatWithoutArguments, RejectsMalformedFormatsAndUnboundNames) {
    struct {
        const char* format;
        Failure failure;
    } const cases[] = {
        {"{_tabs}", Failure::Undefined}, {"{_}", Failure::Undefined},        {"{}", Failure::Improper},
        {"{9a-b}", Failure::Improper},   {"{9ab}", Failure::TooMany},        {"abc{def", Failure::BadFormat},
        {"{", Failure::BadFormat},       {"Hello {name}", Failure::TooMany}, {"{a b}", Failure::Improper},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.failure, FailureOf([&] { FormatWithoutArguments(MakeFormat(c.format)); })) << c.format;
}

TEST(BindFormatArguments, BindsInOrderOfAppearanceAndSortsByName) {
    ConstData values[] = {ConstData("b"), ConstData("a")};
    FormatBinding bindings[2];
    BindFormatArguments(ConstData("{y}{x}"), values, 2, bindings, 2);
    EXPECT_EQ("x", ToStdString(bindings[0].name));
    EXPECT_EQ("a", ToStdString(bindings[0].value));
    EXPECT_EQ("y", ToStdString(bindings[1].name));
    EXPECT_EQ("b", ToStdString(bindings[1].value));
    EXPECT_EQ("ba", Expand("{y}{x}", {ConstData("b"), ConstData("a")}));
}

TEST(BindFormatArguments, CountsEveryPlaceholderThatIsNotBuiltIn) {
    EXPECT_EQ("1{_}2", Expand("{one}{_obrace}_{_cbrace}{two}", {ConstData("1"), ConstData("2")}));
    EXPECT_EQ(Failure::TooFew, FailureOf([] { Expand("no placeholders", {ConstData("v")}); }));
    EXPECT_EQ(Failure::TooMany, FailureOf([] { Expand("{a}{b}", {ConstData("v")}); }));

    ConstData values[] = {ConstData("1"), ConstData("2")};
    FormatBinding bindings[2];
    EXPECT_EQ(Failure::TooMany, FailureOf([&] { BindFormatArguments(ConstData("{a}{b}"), values, 2, bindings, 1); }))
        << "the binding array is full";
    EXPECT_EQ(Failure::TooFew, FailureOf([&] { BindFormatArguments(ConstData("{a}"), values, 1, bindings, 2); }))
        << "a binding slot is left over";
}

TEST(BindFormatArguments, ANameUsedTwiceTakesTwoValuesAndTheSmallerWins) {
    EXPECT_EQ("aa", Expand("{n}{n}", {ConstData("b"), ConstData("a")}));
}

TEST(GetFormatVariable, FindsTheFirstEntryOfTheName) {
    const FormatBinding table[] = {
        {ConstData("a"), ConstData("1")},
        {ConstData("ab"), ConstData("2")},
        {ConstData("ab"), ConstData("3")},
        {ConstData("b"), ConstData("4")},
    };
    EXPECT_EQ("1", ToStdString(GetFormatVariable(ConstData("a"), table, 4)));
    EXPECT_EQ("2", ToStdString(GetFormatVariable(ConstData("ab"), table, 4)));
    EXPECT_EQ("4", ToStdString(GetFormatVariable(ConstData("b"), table, 4)));
    EXPECT_THROW(GetFormatVariable(ConstData("aa"), table, 4), UndefinedFormatVariable);
    EXPECT_THROW(GetFormatVariable(ConstData("c"), table, 4), UndefinedFormatVariable);
    EXPECT_THROW(GetFormatVariable(ConstData("a"), table, 0), UndefinedFormatVariable);

    EXPECT_EQ("\r\n", ToStdString(ResolveFormatVariable(ConstData("_crlf"), table, 4)));
    EXPECT_THROW(ResolveFormatVariable(ConstData(""), table, 4), ImproperFormatVariableName);
    EXPECT_THROW(ResolveFormatVariable(ConstData("_a"), table, 4), UndefinedFormatVariable);
}

TEST(FormatBinding, OrdersBytesUnsignedWithPrefixesFirst) {
    auto binding = [](const char* name, const char* value) { return FormatBinding{ConstData(name), ConstData(value)}; };
    EXPECT_TRUE(binding("a", "z") < binding("ab", ""));
    EXPECT_TRUE(binding("z", "") < binding("\xE9", ""));
    EXPECT_TRUE(binding("n", "a") < binding("n", "b"));
    EXPECT_FALSE(binding("n", "a") < binding("n", "a"));
}

TEST(FormatTokenizer, SplitsLiteralRunsAndPlaceholders) {
    FormatTokenizer tokens(ConstData("ab{x}}c{}{y"));
    FormatToken token;
    ASSERT_TRUE(tokens.Next(token));
    EXPECT_EQ(FormatToken::Literal, token.kind);
    EXPECT_EQ("ab", ToStdString(token.text));
    ASSERT_TRUE(tokens.Next(token));
    EXPECT_EQ(FormatToken::Placeholder, token.kind);
    EXPECT_EQ("x", ToStdString(token.text));
    ASSERT_TRUE(tokens.Next(token));
    EXPECT_EQ(FormatToken::Literal, token.kind);
    EXPECT_EQ("}c", ToStdString(token.text));
    ASSERT_TRUE(tokens.Next(token));
    EXPECT_EQ(FormatToken::Placeholder, token.kind);
    EXPECT_EQ("", ToStdString(token.text));
    EXPECT_THROW(tokens.Next(token), BadFormatStringError);
    EXPECT_FALSE(FormatTokenizer(ConstData("")).Next(token));
}
