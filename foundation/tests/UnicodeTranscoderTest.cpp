#include "foundation/UnicodeTranscoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call, so tests can see chunking and the Start/Finish order.
template <typename Encoding> class RecordingReceiver : public UTextReceiver<Encoding> {
public:
    using Unit = typename Encoding::Unit;
    void Start(size_t) override { calls += "S"; }
    void Receive(const Unit* begin, const Unit* end) override {
        calls += "R";
        chunkSizes.push_back(static_cast<size_t>(end - begin));
        text.append(begin, end);
    }
    void Finish() override { calls += "F"; }

    std::string calls;
    std::vector<size_t> chunkSizes;
    std::basic_string<Unit> text;
};

std::wstring Units(std::initializer_list<unsigned> units) {
    std::wstring text;
    for (unsigned unit : units)
        text += static_cast<wchar_t>(unit);
    return text;
}

std::wstring ToUtf16(const std::string& bytes) {
    WideCharBuffer result = TranscodeUtf8ToUtf16(bytes.data(), bytes.data() + bytes.size());
    return std::wstring(result.Begin(), result.End());
}

std::string ToUtf8(const std::wstring& units) {
    CharBuffer result = TranscodeUtf16ToUtf8(units.data(), units.data() + units.size());
    return std::string(result.Begin(), result.End());
}

// UTF-8 fed to a transcoder in the given pieces.
std::wstring DecodeInPieces(const std::vector<std::string>& pieces) {
    RecordingReceiver<UTF16> receiver;
    StreamTranscoder<UTF16> transcoder(&receiver);
    transcoder.Start(0);
    for (const std::string& piece : pieces)
        transcoder.Receive(piece.data(), piece.data() + piece.size());
    transcoder.Finish();
    return receiver.text;
}

std::string EncodeInPieces(const std::vector<std::wstring>& pieces) {
    RecordingReceiver<UTF8> receiver;
    StreamTranscoder<UTF8> transcoder(&receiver);
    transcoder.Start(0);
    for (const std::wstring& piece : pieces)
        transcoder.Receive(piece.data(), piece.data() + piece.size());
    transcoder.Finish();
    return receiver.text;
}

struct CodingCase {
    const char* utf8;
    std::wstring utf16;
};

const CodingCase ValidPairs[] = {
    {"A", Units({0x41})},
    {"\xC3\xA9", Units({0xE9})},
    {"\xDF\xBF", Units({0x7FF})},
    {"\xE0\xA0\x80", Units({0x800})},
    {"\xE2\x82\xAC", Units({0x20AC})},
    {"\xED\x9F\xBF", Units({0xD7FF})},
    {"\xEE\x80\x80", Units({0xE000})},
    {"\xEF\xBF\xBF", Units({0xFFFF})},
    {"\xF0\x90\x80\x80", Units({0xD800, 0xDC00})},
    {"\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00})},
    {"\xF4\x8F\xBF\xBF", Units({0xDBFF, 0xDFFF})},
    {"a\xE2\x82\xAC\xF0\x90\x80\x80z", Units({0x61, 0x20AC, 0xD800, 0xDC00, 0x7A})},
};

} // namespace

TEST(UnicodeTranscoder, ValidTextConvertsBothWays) {
    for (const CodingCase& c : ValidPairs) {
        EXPECT_EQ(c.utf16, ToUtf16(c.utf8)) << c.utf8;
        EXPECT_EQ(c.utf8, ToUtf8(c.utf16)) << c.utf8;
    }
}

TEST(UnicodeTranscoder, OverlongTwoAndThreeByteFormsAreDecoded) {
    EXPECT_EQ(Units({0x0000}), ToUtf16(std::string("\xC0\x80", 2)));
    EXPECT_EQ(Units({0x41}), ToUtf16("\xC1\x81"));
    EXPECT_EQ(Units({0x0000}), ToUtf16(std::string("\xE0\x80\x80", 3)));
}

TEST(UnicodeTranscoder, Utf8SplitAnywhereConvertsAsIfWhole) {
    for (const CodingCase& c : ValidPairs) {
        std::string text = c.utf8;
        for (size_t cut = 0; cut <= text.size(); ++cut)
            EXPECT_EQ(c.utf16, DecodeInPieces({text.substr(0, cut), text.substr(cut)})) << c.utf8 << " cut " << cut;
        std::vector<std::string> bytes;
        for (char byte : text)
            bytes.push_back(std::string(1, byte));
        EXPECT_EQ(c.utf16, DecodeInPieces(bytes)) << c.utf8;
    }
}

TEST(UnicodeTranscoder, Utf16SplitAnywhereConvertsAsIfWhole) {
    for (const CodingCase& c : ValidPairs) {
        for (size_t cut = 0; cut <= c.utf16.size(); ++cut)
            EXPECT_EQ(c.utf8, EncodeInPieces({c.utf16.substr(0, cut), c.utf16.substr(cut)})) << c.utf8;
    }
    EXPECT_EQ("\xF0\x90\x80\x80", EncodeInPieces({Units({0xD800}), Units({}), Units({0xDC00})}));
}

namespace {
struct InvalidUtf8Case {
    std::string bytes;
    bool refusedBeforeFinish; // the sequence is complete, so Receive refuses it
    const char* what;
};

const InvalidUtf8Case InvalidUtf8[] = {
    {"\xED\xA0\x80", true, "encoded high surrogate"},
    {"\xED\xBF\xBF", true, "encoded low surrogate"},
    {"\x80", false, "lone continuation byte at the end"},
    {"\x80"
     "ABC",
     true, "lone continuation byte followed by text"},
    {"\xC3", false, "unfinished two-byte sequence"},
    {"\xE2\x82", false, "unfinished three-byte sequence"},
    {"\xF0\x90\x80", false, "unfinished four-byte sequence"},
    {"\xC3"
     "ABC",
     true, "two-byte lead without continuation"},
    {"\xE2\x82"
     "AB",
     true, "three-byte lead with one continuation"},
    {"\xF0\x90\x80"
     "A",
     true, "four-byte lead with two continuations"},
    {"\xF8\x88\x80\x80", true, "five-byte lead"},
    {"\xFF\xBF\xBF\xBF", true, "byte FF"},
    {"\xF5\x80\x80\x80", true, "lead F5, above U+10FFFF"},
    {"\xF6\x80\x80\x80", true, "lead F6, above U+10FFFF"},
    {"\xF7\xBF\xBF\xBF", true, "lead F7, above U+10FFFF"},
    {"\xF4\x90\x80\x80", true, "F4 90, above U+10FFFF"},
    {"\xF0\x80\x80\x80", true, "F0 80, overlong four-byte form"},
    {"\xF0\x8F\xBF\xBF", true, "F0 8F, below U+10000"},
};
} // namespace

TEST(UnicodeTranscoder, MalformedUtf8IsRefused) {
    for (const InvalidUtf8Case& c : InvalidUtf8) {
        EXPECT_THROW(ToUtf16(c.bytes), InvalidTextEncoding) << c.what;

        RecordingReceiver<UTF16> receiver;
        StreamTranscoder<UTF16> transcoder(&receiver);
        transcoder.Start(0);
        if (c.refusedBeforeFinish) {
            EXPECT_THROW(transcoder.Receive(c.bytes.data(), c.bytes.data() + c.bytes.size()), InvalidTextEncoding)
                << c.what;
        } else {
            EXPECT_NO_THROW(transcoder.Receive(c.bytes.data(), c.bytes.data() + c.bytes.size())) << c.what;
            EXPECT_THROW(transcoder.Finish(), InvalidTextEncoding) << c.what;
            EXPECT_EQ("S", receiver.calls) << c.what << ": Finish is not passed on";
        }
    }
}

TEST(UnicodeTranscoder, FourByteRangeLimitsHoldAcrossSplits) {
    for (const char* bytes : {"\xF5\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80"}) {
        std::string text = bytes;
        for (size_t cut = 1; cut < text.size(); ++cut)
            EXPECT_THROW(DecodeInPieces({text.substr(0, cut), text.substr(cut)}), InvalidTextEncoding) << cut;
    }
}

TEST(UnicodeTranscoder, MalformedUtf16IsRefused) {
    struct {
        std::wstring units;
        const char* what;
    } const cases[] = {
        {Units({0xDC00}), "lone low surrogate"},
        {Units({0xDC00, 0x41}), "low surrogate first"},
        {Units({0xD800, 0x41}), "high surrogate followed by a letter"},
        {Units({0xDC00, 0xD800}), "reversed pair"},
        {Units({0xD800, 0xD800}), "two high surrogates"},
        {Units({0x41, 0xD800}), "high surrogate at the very end"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(ToUtf8(c.units), InvalidTextEncoding) << c.what;
}

TEST(UnicodeTranscoder, PendingSurrogateAtFinishThrowsAndFinishIsNotPassedOn) {
    RecordingReceiver<UTF8> receiver;
    StreamTranscoder<UTF8> transcoder(&receiver);
    std::wstring high = Units({0x41, 0xD800});
    transcoder.Start(0);
    transcoder.Receive(high.data(), high.data() + high.size());
    EXPECT_EQ("A", receiver.text) << "output before the pending unit is passed on";
    EXPECT_THROW(transcoder.Finish(), InvalidTextEncoding);
    EXPECT_EQ("SR", receiver.calls);
}

TEST(UnicodeTranscoder, StartClearsThePendingState) {
    RecordingReceiver<UTF16> receiver;
    StreamTranscoder<UTF16> transcoder(&receiver);
    transcoder.Start(0);
    transcoder.Receive("\xE2\x82", "\xE2\x82" + 2);
    transcoder.Start(0);
    transcoder.Receive("A", "A" + 1);
    EXPECT_NO_THROW(transcoder.Finish());
    EXPECT_EQ(Units({0x41}), receiver.text);
}

TEST(UnicodeTranscoder, OutputIsPassedOnInChunksNotPerCharacter) {
    std::wstring euros(3000, static_cast<wchar_t>(0x20AC));
    RecordingReceiver<UTF8> utf8;
    StreamTranscoder<UTF8> encoder(&utf8);
    encoder.Start(0);
    encoder.Receive(euros.data(), euros.data() + euros.size());
    encoder.Finish();
    ASSERT_EQ(9000u, utf8.text.size());
    EXPECT_EQ(3u, utf8.chunkSizes.size());
    for (size_t size : utf8.chunkSizes)
        EXPECT_LE(size, 4096u);

    std::string letters(5000, 'x');
    RecordingReceiver<UTF16> utf16;
    StreamTranscoder<UTF16> decoder(&utf16);
    decoder.Start(0);
    decoder.Receive(letters.data(), letters.data() + letters.size());
    decoder.Finish();
    ASSERT_EQ(std::wstring(5000, L'x'), utf16.text);
    EXPECT_EQ(3u, utf16.chunkSizes.size());
    for (size_t size : utf16.chunkSizes)
        EXPECT_LE(size, 2048u);
}

TEST(UnicodeTranscoder, PairsAreNeverSplitAcrossOutputChunks) {
    std::wstring text;
    for (int i = 0; i < 3000; ++i)
        text += Units({0x41, 0xD83D, 0xDE00});
    std::string expected;
    for (int i = 0; i < 3000; ++i)
        expected += "A\xF0\x9F\x98\x80";
    EXPECT_EQ(expected, ToUtf8(text));
    EXPECT_EQ(text, ToUtf16(expected));
}

TEST(UnicodeTranscoder, EmptyTextGivesTheEmptyBuffer) {
    EXPECT_EQ(nullptr, TranscodeUtf8ToUtf16(nullptr, nullptr).Begin());
    EXPECT_EQ(nullptr, TranscodeUtf16ToUtf8(nullptr, nullptr).Begin());
}

TEST(UStringBuilder, GrowsToTheNeededSizeWhenDoublingIsNotEnough) {
    UStringBuilder<UTF16> builder(4);
    builder.Start(0);
    std::wstring three = L"abc", six = L"defghi";
    builder.Receive(three.data(), three.data() + 3);
    EXPECT_EQ(4u, builder.Capacity());
    builder.Receive(six.data(), six.data() + 6);
    EXPECT_EQ(9u, builder.Capacity());
    WideCharBuffer result = builder.Result();
    EXPECT_EQ(std::wstring(L"abcdefghi"), std::wstring(result.Text()));
    EXPECT_EQ(9u, result.Size());
    EXPECT_EQ(L'\0', *result.End());
}

TEST(UStringBuilder, DoublesWhenThatIsEnoughAndResultMayBeAskedAgain) {
    UStringBuilder<UTF8> builder(4);
    builder.Start(0);
    builder.Receive("abc", "abc" + 3);
    builder.Receive("de", "de" + 2);
    EXPECT_EQ(8u, builder.Capacity());
    CharBuffer first = builder.Result();
    CharBuffer second = builder.Result();
    EXPECT_STREQ("abcde", first.Text());
    EXPECT_STREQ("abcde", second.Text());
    EXPECT_NE(first.Begin(), second.Begin());
}

TEST(UStringBuilder, NothingCollectedGivesTheEmptyBuffer) {
    UStringBuilder<UTF8> builder(16);
    builder.Start(0);
    builder.Receive("x", "x");
    CharBuffer result = builder.Result();
    EXPECT_EQ(nullptr, result.Begin());
    EXPECT_STREQ("", result.Text());
}
