#include "EditorTestSupport.h"

#include "editors/controls/RichEditCharacterStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CharacterStreamOverControl = HostedEditor<CRichEditCtrl>;

// The text of the stream read from position 0 by Advance.
std::string ReadAll(RichEditCharacterStream& stream) {
    std::string text;
    for (stream.Rewind(); !stream.AtEnd(); stream.Advance()) {
        ConstData character = stream.Current();
        text.append(character.begin, character.end);
    }
    return text;
}

std::string LongText() {
    std::string text;
    for (int i = 0; text.size() < 2600; ++i)
        text += "line " + std::to_string(i) + " of it\r";
    return text;
}

TEST_F(CharacterStreamOverControl, ReadsTheWholeTextAcrossBlocks) {
    RichEditCharacterStream stream;
    stream.SetWindow(editor);
    EXPECT_EQ("", ReadAll(stream));
    const std::string text = LongText();
    editor.SetWindowText(text.c_str());
    EXPECT_EQ(text, ReadAll(stream));
    EXPECT_EQ(static_cast<int>(text.size()), stream.FurthestPosition());
}

TEST_F(CharacterStreamOverControl, SeeksForwardsBackwardsAndAcrossBlocks) {
    const std::string text = LongText();
    editor.SetWindowText(text.c_str());
    RichEditCharacterStream stream;
    stream.SetWindow(editor);
    stream.Rewind();
    int furthest = 0;
    for (int position : {5, 3, 1023, 1024, 2, 2047, 2048, 100, static_cast<int>(text.size()) - 1, 0}) {
        stream.Seek(position);
        furthest = std::max(furthest, position);
        EXPECT_EQ(position, stream.Position());
        EXPECT_EQ(std::string(1, text[static_cast<size_t>(position)]),
                  std::string(stream.Current().begin, stream.Current().end))
            << position;
        EXPECT_EQ(furthest, stream.FurthestPosition());
    }
    stream.Rewind();
    EXPECT_EQ(0, stream.FurthestPosition());
}

TEST_F(CharacterStreamOverControl, FailsAtAndPastTheEnd) {
    editor.SetWindowText("ab");
    RichEditCharacterStream stream;
    stream.SetWindow(editor);
    stream.Rewind();
    EXPECT_THROW(stream.Seek(2), PositionOutOfBoundsException);
    EXPECT_THROW(stream.Seek(-1), PositionOutOfBoundsException);
    stream.Seek(1);
    stream.Advance();
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_THROW(stream.Current(), StreamExhaustedException);
    EXPECT_THROW(stream.Advance(), PositionOutOfBoundsException);
}

} // namespace
