#include "eval/ContentTypeReceiver.h"

#include "foundation/CaseFilters.h"
#include "foundation/WordTable.h"

namespace {

// Every table is sorted by name, byte-wise; the terminator's value is the
// index of the names that are not listed.
const SortedWordEntry topLevelTypes[] = {
    {"application", 4}, {"audio", 2}, {"image", 1}, {"message", 6},
    {"multipart", 5},   {"text", 0},  {"video", 3}, {nullptr, 7},
};
const SortedWordEntry textSubtypes[] = {
    {"enriched", 4},
    {"html", 3},
    {"plain", 0},
    {"rfc822-headers", 5},
    {"richtext", 1},
    {"rtf", 6},
    {"tab-separated-values", 2},
    {nullptr, 7},
};
const SortedWordEntry imageSubtypes[] = {
    {"g3fax", 2}, {"gif", 1}, {"ief", 3}, {"jpeg", 0}, {"tiff", 4}, {"x-bmp", 6}, {"x-pict", 5}, {nullptr, 7},
};
const SortedWordEntry audioSubtypes[] = {
    {"basic", 0}, {"x-aiff", 1}, {"x-midi", 4}, {"x-mpeg", 3}, {"x-wav", 2}, {nullptr, 5},
};
const SortedWordEntry videoSubtypes[] = {
    {"mpeg", 0}, {"quicktime", 1}, {"x-mpeg", 0}, {"x-msvideo", 2}, {nullptr, 3},
};
const SortedWordEntry applicationSubtypes[] = {
    {"activemessage", 9},
    {"andrew-inset", 4},
    {"applefile", 11},
    {"atomicmail", 3},
    {"dca-rft", 8},
    {"dec-dx", 7},
    {"mac-binhex40", 12},
    {"macwriteii", 18},
    {"msword", 19},
    {"news-message-id", 13},
    {"news-transmission", 14},
    {"octet-stream", 0},
    {"oda", 2},
    {"pdf", 16},
    {"pgp-encrypted", 21},
    {"pgp-keys", 22},
    {"pgp-signature", 23},
    {"pkcs7-signature", 24},
    {"postscript", 1},
    {"remote-printing", 20},
    {"rtf", 10},
    {"slate", 5},
    {"vnd.ms-excel", 25},
    {"wita", 6},
    {"wordperfect5.1", 15},
    {"x-applescript", 26},
    {"x-compress", 30},
    {"x-compressed", 30},
    {"x-excel", 25},
    {"x-gzip", 27},
    {"x-hqx", 12},
    {"x-korvane-analysis-template", 37},
    {"x-korvane-pelcast-action", 38},
    {"x-korvane-pelcast-analysis", 39},
    {"x-korvane-pelcast-property", 40},
    {"x-korvane-pelcast-property-reference", 41},
    {"x-korvane-travixinstructions", 46},
    {"x-macbinary", 29},
    {"x-pdf", 16},
    {"x-pkcs7-signature", 24},
    {"x-python", 43},
    {"x-sarnic-module", 44},
    {"x-sarnic-windows-edit", 34},
    {"x-sarnic-windows-findfile", 32},
    {"x-sarnic-windows-registry", 35},
    {"x-sarnic-windows-script", 36},
    {"x-sarnic-windows-shell", 33},
    {"x-sh", 42},
    {"x-stuffit", 28},
    {"x-tar", 31},
    {"x-x509-user-cert", 45},
    {"x-zip", 17},
    {"zip", 17},
    {nullptr, 47},
};
const SortedWordEntry multipartSubtypes[] = {
    {"alternative", 1}, {"appledouble", 4}, {"byteranges", 5},     {"digest", 2},        {"encrypted", 7},
    {"form-data", 8},   {"header-set", 6},  {"mixed", 0},          {"parallel", 3},      {"related", 9},
    {"report", 10},     {"signed", 11},     {"voice-message", 12}, {"x-directory2", 13}, {nullptr, 14},
};
const SortedWordEntry messageSubtypes[] = {
    {"delivery-status", 5}, {"external-body", 2}, {"http", 4}, {"news", 3}, {"partial", 1}, {"rfc822", 0}, {nullptr, 6},
};

// The subtype tables in the order of the top-level indexes 0 to 6.
const SortedWordEntry* const subtypeTables[] = {textSubtypes,        imageSubtypes,     audioSubtypes,  videoSubtypes,
                                                applicationSubtypes, multipartSubtypes, messageSubtypes};

const SortedWordEntry micalgNames[] = {
    {"md5", MicalgBits::MD5},
    {"pgp-md5", MicalgBits::MD5},
    {"pgp-sha1", MicalgBits::SHA1},
    {"rsa-md5", MicalgBits::MD5},
    {"rsa-sha1", MicalgBits::SHA1},
    {"sha1", MicalgBits::SHA1},
    {nullptr, 0},
};

int Lookup(const SortedWordEntry* entries, ConstData name) {
    SortedWordTable table = SortedWordTable::FromZeroTerminated(entries);
    const int32_t* found = table.Find(name);
    return found ? *found : *table.defaultValue;
}

// Copies bytes unchanged.
DataFilter identityFilter;

} // namespace

int HashAlgorithmReceiver::BitsOf(ConstData name) {
    return Lookup(micalgNames, name);
}

void HashAlgorithmReceiver::Start() {
    *target = 0;
    entryLength = 0;
}

void HashAlgorithmReceiver::EndEntry() {
    *target |= BitsOf(ConstData(entry, entryLength));
    entryLength = 0;
}

void HashAlgorithmReceiver::Receive(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == ',') {
            EndEntry();
        } else if (c > 32) {
            if (entryLength == EntryCapacity)
                throw DataOverflow();
            entry[entryLength++] = static_cast<char>(Ascii::ToLower(c));
        }
    }
}

void HashAlgorithmReceiver::Finish() {
    EndEntry();
}

ContentTypeReceiver::ContentTypeReceiver()
    : StructuredFieldReceiver(CharacterSet().Add('/').Add('='), CharacterSet().Add('.')), micalgReceiver(&micalg) {
    Reset(ContentTypeId::TextPlain);
}

void ContentTypeReceiver::Reset(int defaultId) {
    contentTypeId = defaultId;
    topLevelIndex = defaultId >> 12;
    state = ' ';
    tokenFiller.Init(&Ascii::CaseLoweringFilter::Instance(), token, token + TokenCapacity);
    boundaryFiller.Init(&identityFilter, boundary, boundary + ParameterCapacity);
    typeFiller.Init(&identityFilter, type, type + ParameterCapacity);
    charsetFiller.Init(&Ascii::CaseLoweringFilter::Instance(), charset, charset + CharsetCapacity);
    protocolFiller.Init(&identityFilter, protocol, protocol + ParameterCapacity);
    micalg = 0;
}

int ContentTypeReceiver::TopLevelIndex(ConstData name) {
    return Lookup(topLevelTypes, name);
}

int ContentTypeReceiver::SubtypeId(int topLevel, ConstData name) {
    if (topLevel < 0 || topLevel >= 7)
        return ContentTypeId::OtherTopLevel;
    return (topLevel << 12) | Lookup(subtypeTables[topLevel], name);
}

void ContentTypeReceiver::CompletePendingToken() {
    if (state == ' ')
        topLevelIndex = TopLevelIndex(Token());
    else if (state == '/')
        contentTypeId = SubtypeId(topLevelIndex, Token());
}

void ContentTypeReceiver::Begin() {
    state = ' ';
}

void ContentTypeReceiver::Special(char c) {
    CompletePendingToken();
    state = c;
}

void ContentTypeReceiver::End() {
    CompletePendingToken();
}

DataReceiver& ContentTypeReceiver::Fill(BufferFiller& filler, DataFilter& filter, char* buffer, size_t capacity) {
    filler.Init(&filter, buffer, buffer + capacity);
    return filler;
}

DataReceiver& ContentTypeReceiver::Atom() {
    switch (state) {
    case ' ':
    case '/':
    case ';':
        return Fill(tokenFiller, Ascii::CaseLoweringFilter::Instance(), token, TokenCapacity);
    case '=':
        return Parameter(Token());
    default:
        return IgnoreDataReceiver::Instance();
    }
}

DataReceiver& ContentTypeReceiver::Parameter(ConstData name) {
    if (name == ConstData("boundary"))
        return Fill(boundaryFiller, identityFilter, boundary, ParameterCapacity);
    if (name == ConstData("type"))
        return Fill(typeFiller, identityFilter, type, ParameterCapacity);
    if (name == ConstData("protocol"))
        return Fill(protocolFiller, identityFilter, protocol, ParameterCapacity);
    if (name == ConstData("charset"))
        return Fill(charsetFiller, Ascii::CaseLoweringFilter::Instance(), charset, CharsetCapacity);
    if (name == ConstData("micalg"))
        return micalgReceiver;
    return IgnoreDataReceiver::Instance();
}
