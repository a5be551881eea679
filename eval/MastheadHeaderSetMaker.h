#pragma once
// Fills a MastheadHeaderRecord from the header fields of a masthead, and the
// readers of its integer, period and version values.
#include "eval/MastheadHeaderRecord.h"
#include "foundation/BufferFiller.h"
#include "foundation/DataReceiver.h"
#include "foundation/DataTee2.h"
#include "foundation/StringReceiver.h"

#include <cstdint>

// Receives the header fields of a masthead.
class MastheadHeaderReceiver {
public:
    virtual ~MastheadHeaderReceiver() {}
    // A message starts.
    virtual void Begin() = 0;
    // A field with its lower-case name; returns the receiver of its value,
    // valid until the value's Finish.
    virtual DataReceiver& Header(uint64_t position, ConstData name) = 0;
};

// The receiver of the relevance clause of a masthead. This program evaluates
// nothing: every operation does nothing and the clause is always taken as
// good.
class GuardReceiverBase : public DataReceiver {
public:
    void Start() override {}
    void Receive(const char*, const char*) override {}
    void Finish() override {}
    virtual void Reset() {}
    virtual void EndText() {}
    virtual bool IsOk() const { return true; }
};

// Reads an unsigned 32-bit decimal value; tabs and blanks are skipped
// anywhere. At Finish the value is stored into the target (when there is one)
// only when at least one digit came and nothing else but blanks: any other
// byte, or a value above 4294967295, is an error and leaves the target as it
// was.
class IntegerMaker : public DataReceiver {
public:
    explicit IntegerMaker(uint32_t* target = nullptr) : target(target) {}
    void SetTarget(uint32_t* value) { target = value; }

    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

    // A value was read; valid after Finish.
    bool IsRead() const { return sawDigit && !failed; }
    uint32_t Value() const { return value; }

private:
    uint32_t* target;
    uint32_t value = 0;
    bool sawDigit = false;
    bool failed = false;
};

// Reads an update period word ("day", "two weeks", ... in any case) into
// microseconds; an unknown word or an empty value gives one day.
class MastheadPeriodMaker : public DataReceiver {
public:
    static constexpr size_t Capacity = 16;

    explicit MastheadPeriodMaker(int64_t* target = nullptr) : target(target) {}
    void SetTarget(int64_t* period) { target = period; }

    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

    // Microseconds of a lowered period word; one day when it is not listed.
    static int64_t PeriodOf(ConstData word);

private:
    int64_t* target;
    char word[Capacity] = {};
    BufferFiller filler;
};

// Compares a masthead version with the reference version: an equal version
// gives Equal whatever came before; otherwise, only while the result is still
// None, Older or Newer. A value that is not an integer changes nothing.
class VersionComparisonMaker : public DataReceiver {
public:
    void SetTarget(int* comparison, uint32_t reference) {
        result = comparison;
        referenceVersion = reference;
    }

    void Start() override { integer.Start(); }
    void Receive(const char* begin, const char* end) override { integer.Receive(begin, end); }
    void Finish() override;

private:
    IntegerMaker integer;
    uint32_t referenceVersion = 0;
    int* result = nullptr;
};

// Fills the record from the header fields: the last occurrence of a field
// wins, except that the earlier values of "x-kve-action-lock-omit-site" are
// kept in a list; the relevance clause also goes to the guard receiver. Names
// that are not masthead fields are ignored. The record and the guard
// receiver are not owned; SetRecord must come before the first message.
class MastheadHeaderSetMaker : public MastheadHeaderReceiver {
public:
    explicit MastheadHeaderSetMaker(GuardReceiverBase* guard) : guard(guard), relevanceTee(&relevanceText, guard) {}
    void SetRecord(MastheadHeaderRecord* headerRecord, int referenceVersion) {
        record = headerRecord;
        record->referenceVersion = referenceVersion;
    }

    // Resets the guard receiver and the record.
    void Begin() override;
    DataReceiver& Header(uint64_t position, ConstData name) override;

private:
    // Runs a value into one text field through the BufferFiller and keeps
    // the field's size up to date.
    class TextFieldFiller : public DataReceiver {
    public:
        template <size_t Capacity> void Aim(MastheadText<Capacity>& field) {
            filler.Init(&identity, field.bytes, field.bytes + Capacity);
            size = &field.size;
        }
        void Start() override {
            filler.Start();
            *size = 0;
        }
        void Receive(const char* begin, const char* end) override {
            filler.Receive(begin, end);
            *size = filler.FilledSize();
        }
        void Finish() override { filler.Finish(); }

    private:
        DataFilter identity;
        BufferFiller filler;
        size_t* size = nullptr;
    };

    template <size_t Capacity> DataReceiver& TextField(MastheadText<Capacity>& field) {
        textFiller.Aim(field);
        return textFiller;
    }

    MastheadHeaderRecord* record = nullptr;
    GuardReceiverBase* guard;
    IntegerMaker integerMaker;
    MastheadPeriodMaker periodMaker;
    VersionComparisonMaker versionMaker;
    TextFieldFiller textFiller;
    StringReceiver relevanceText;
    DataTee2 relevanceTee;
};
