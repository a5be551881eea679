#include "foundation/TextHolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

TEST(TextHolder, EmptyAndNullAreTheBorrowedEmptyText) {
    TextHolder empty;
    TextHolder fromNull(static_cast<const char*>(nullptr));
    const char range[] = "abc";
    TextHolder fromEmptyRange = ToNarrowText(range, range);
    TextHolder fromEmptyBuffer = ToNarrowText(CharBuffer());
    for (const TextHolder* holder : {&empty, &fromNull, &fromEmptyRange, &fromEmptyBuffer}) {
        EXPECT_STREQ("", holder->Text());
        EXPECT_FALSE(holder->IsOwned());
    }
    EXPECT_EQ(empty.Text(), fromEmptyRange.Text()) << "one static empty text";
}

TEST(TextHolder, CStringIsBorrowedInPlace) {
    const char* path = "C:\\folder\\library.dll";
    TextHolder holder(path);
    EXPECT_EQ(path, holder.Text());
    EXPECT_FALSE(holder.IsOwned());
    EXPECT_EQ(std::strlen(path), holder.Length());
}

TEST(TextHolder, RangeIsCopiedUnlessBorrowingIsAsked) {
    const char text[] = "hello world";
    TextHolder copy = ToNarrowText(text, text + 5);
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(text, copy.Text());
    EXPECT_STREQ("hello", copy.Text());

    TextHolder fromRange = ToNarrowText(ConstData(text));
    EXPECT_TRUE(fromRange.IsOwned());
    EXPECT_STREQ(text, fromRange.Text());

    TextHolder borrowed = ToNarrowText(text, text + 11, true);
    EXPECT_FALSE(borrowed.IsOwned());
    EXPECT_EQ(text, borrowed.Text());
}

TEST(TextHolder, OwnedBufferIsTakenOverWithoutCopy) {
    const char text[] = "owned";
    CharBuffer buffer = CharBuffer::Copy(text, text + 5);
    char* memory = buffer.Begin();
    TextHolder holder = ToNarrowText(std::move(buffer));
    EXPECT_TRUE(holder.IsOwned());
    EXPECT_EQ(memory, holder.Text());
    EXPECT_EQ(nullptr, buffer.Begin());
}

TEST(TextHolder, MovingHandsTheOwnershipOver) {
    const char text[] = "moved";
    TextHolder source = ToNarrowText(text, text + 5);
    const char* memory = source.Text();
    TextHolder target(std::move(source));
    EXPECT_TRUE(target.IsOwned());
    EXPECT_EQ(memory, target.Text());
    EXPECT_FALSE(source.IsOwned());
    EXPECT_STREQ("", source.Text());

    TextHolder other = ToNarrowText(text, text + 2);
    other = std::move(target);
    EXPECT_EQ(memory, other.Text());
    EXPECT_FALSE(target.IsOwned());
}

TEST(CharBuffer, CopyIsNulTerminatedAndEmptyCopyAllocatesNothing) {
    const char text[] = "abc";
    CharBuffer copy = CharBuffer::Copy(text, text + 3);
    EXPECT_EQ(3u, copy.Size());
    EXPECT_EQ('\0', *copy.End());
    EXPECT_STREQ("abc", copy.Text());
    EXPECT_EQ(nullptr, CharBuffer::Copy(text, text).Begin());
}

TEST(CharBuffer, SizedBlockHasNoReservedTerminator) {
    CharBuffer block(8);
    ASSERT_NE(nullptr, block.Begin());
    EXPECT_EQ(8u, block.Size());
    for (char* p = block.Begin(); p != block.End(); ++p)
        EXPECT_EQ('\0', *p);
    char* released = block.Release();
    EXPECT_TRUE(block.IsEmpty());
    OwnedBuffer::Free(released);
    EXPECT_EQ(nullptr, CharBuffer(0).Begin());
}

TEST(CharBuffer, TakeMovesTheStorageAndEmptiesTheSource) {
    const char text[] = "abc";
    CharBuffer source = CharBuffer::Copy(text, text + 3);
    char* memory = source.Begin();
    CharBuffer target = CharBuffer::Copy(text, text + 1);
    target.Take(source);
    EXPECT_EQ(memory, target.Begin());
    EXPECT_TRUE(source.IsEmpty());
    target.Take(target);
    EXPECT_EQ(memory, target.Begin()) << "taking from itself changes nothing";
}
