#pragma once
// The Content-Type field value: a numeric content-type id and the parameters
// that the multipart readers need; and the receiver of the micalg parameter.
#include "eval/StructuredFieldMaker.h"
#include "foundation/BufferFiller.h"

#include <cstddef>

// Content-type ids: (top-level type index << 12) | subtype index.
namespace ContentTypeId {
constexpr int TextPlain = 0x0000;
constexpr int MultipartRelated = 0x5009;
constexpr int MultipartSigned = 0x500B;
// Every type whose top-level type is not in the table.
constexpr int OtherTopLevel = 0x7000;
} // namespace ContentTypeId

// Bits of the hash algorithms that a micalg parameter names.
namespace MicalgBits {
constexpr int MD5 = 1;
constexpr int SHA1 = 2;
} // namespace MicalgBits

// A DataReceiver that reads a comma-separated list of hash algorithm names
// into the bit set of its target: Start clears the target, each entry ORs its
// bits in (0 for an unknown name). Bytes up to 32 are skipped; an entry of
// more than 20 bytes throws DataOverflow.
class HashAlgorithmReceiver : public DataReceiver {
public:
    static constexpr size_t EntryCapacity = 20;

    explicit HashAlgorithmReceiver(int* target = nullptr) : target(target) {}
    void SetTarget(int* bits) { target = bits; }

    void Start() override;
    void Receive(const char* begin, const char* end) override;
    void Finish() override;

    // The bits of one lowered name.
    static int BitsOf(ConstData name);

private:
    void EndEntry();

    int* target;
    char entry[EntryCapacity] = {};
    size_t entryLength = 0;
};

// Reads Content-Type values of the form type/subtype followed by name=value
// parameters, with the slash and the equals sign as extra specials; a full
// stop is part of a token ("vnd.ms-excel", an unquoted boundary "a.b"). The
// recognised parameters ("boundary", "type", "protocol" as written, "charset"
// lowered, "micalg" as bits) are kept until the next Reset; a parameter given
// twice keeps its last value; text beyond a buffer's capacity is dropped.
class ContentTypeReceiver : public StructuredFieldReceiver {
public:
    static constexpr size_t TokenCapacity = 80;
    static constexpr size_t ParameterCapacity = 80;
    static constexpr size_t CharsetCapacity = 40;

    ContentTypeReceiver();

    // The id becomes defaultId (a message without the field keeps it); every
    // parameter is emptied.
    void Reset(int defaultId);

    int Id() const { return contentTypeId; }
    ConstData Boundary() const { return ConstData(boundary, boundaryFiller.FilledSize()); }
    ConstData Type() const { return ConstData(type, typeFiller.FilledSize()); }
    ConstData Charset() const { return ConstData(charset, charsetFiller.FilledSize()); }
    ConstData Protocol() const { return ConstData(protocol, protocolFiller.FilledSize()); }
    int Micalg() const { return micalg; }

    // A field starts: its type is read afresh, so that of several fields the
    // last one decides.
    void Begin() override;
    void Special(char c) override;
    DataReceiver& Atom() override;
    void End() override;
    // The receiver of a parameter's value; name is lowered.
    virtual DataReceiver& Parameter(ConstData name);

    // Index of a lowered top-level type name (7 when not listed).
    static int TopLevelIndex(ConstData name);
    // Id of a lowered subtype name under a top-level type index.
    static int SubtypeId(int topLevelIndex, ConstData name);

private:
    void CompletePendingToken();
    ConstData Token() const { return ConstData(token, tokenFiller.FilledSize()); }
    static DataReceiver& Fill(BufferFiller& filler, DataFilter& filter, char* buffer, size_t capacity);

    int topLevelIndex = 0;
    int contentTypeId = 0;
    // The last special seen: ' ' expecting the type, '/' the subtype, ';' a
    // parameter name, '=' a parameter value.
    char state = ' ';
    char token[TokenCapacity] = {};
    char boundary[ParameterCapacity] = {};
    char type[ParameterCapacity] = {};
    char charset[CharsetCapacity] = {};
    char protocol[ParameterCapacity] = {};
    int micalg = 0;
    BufferFiller tokenFiller;
    BufferFiller boundaryFiller;
    BufferFiller typeFiller;
    BufferFiller charsetFiller;
    BufferFiller protocolFiller;
    HashAlgorithmReceiver micalgReceiver;
};
