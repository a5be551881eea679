// The URL model. Invariants: every part that a parse hands out lies inside
// the text and a part that is absent is refused with its error; a URL equals
// itself; composing the parts of a parse and decomposing the result again
// composes the same text; removing dot segments twice removes nothing more.
#include "foundation/Ascii.h"
#include "foundation/ConstData.h"
#include "foundation/URLInfo.h"
#include "foundation/URLParts.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void CheckInside(const URLInfo& url, ConstData part) {
    if (part.begin > part.end || part.begin < url.Text().begin || part.end > url.Text().end)
        Fuzz::Fail("a part of a URL lies outside its text");
}

// The part when the URL has it; otherwise the accessor must refuse.
template <class Accessor> void CheckPart(const URLInfo& url, bool has, Accessor accessor) {
    try {
        ConstData part = accessor();
        if (!has)
            Fuzz::Fail("a URL hands out a part it does not have");
        CheckInside(url, part);
    } catch (const InvalidURLInfoUse&) {
        if (has)
            Fuzz::Fail("a URL refuses a part it has");
    }
}

void CheckParts(const URLInfo& url) {
    CheckPart(url, url.HasScheme(), [&] { return url.Scheme(); });
    CheckPart(url, url.HasScheme(), [&] { return url.SchemeSpecificPart(); });
    CheckPart(url, url.HasAuthority(), [&] { return url.Authority(); });
    CheckPart(url, url.HasUserInfo(), [&] { return url.UserInfo(); });
    CheckPart(url, url.HasAuthority(), [&] { return url.Host(); });
    CheckPart(url, url.HasAuthority(), [&] { return url.HostWithoutBrackets(); });
    CheckPart(url, url.HasPath(), [&] { return url.Path(); });
    CheckPart(url, url.HasQuery(), [&] { return url.Query(); });
    CheckPart(url, url.HasFragment(), [&] { return url.Fragment(); });
    try {
        (void)url.Port();
        if (!url.HasPort())
            Fuzz::Fail("a URL hands out a port it does not have");
    } catch (const NoPortError&) {
        if (url.HasPort())
            Fuzz::Fail("a URL with a port refuses it as missing");
    } catch (const InvalidPortNumber&) {
    }
    if (url.HasPath()) {
        PathSegmentWalker walker(url.Path());
        while (!walker.AtEnd())
            CheckInside(url, walker.Next());
    }
    try {
        std::string last = LastURLPathComponent(url);
        if (last.size() > 256)
            Fuzz::Fail("the last path component is longer than 256 bytes");
    } catch (const URLHasNoLastComponent&) {
    }
}

// Only a URL whose authority is made of the bytes that RFC 3986 allows there,
// and whose host is a name or one bracketed literal, must compose to a text
// that reads back as the same parts: for others (a "[" in the user name, a
// host "[::1]:4x" whose port colon is a later one) the composed text is
// simply another URL.
bool HasWellFormedAuthority(const URLInfo& url) {
    if (!url.HasAuthority())
        return true;
    static const CharacterSet allowed =
        CharacterSet().AddRange('a', 'z').AddRange('A', 'Z').AddRange('0', '9').AddAll("-._~!$&'()*+,;=%:@[]");
    ConstData authority = url.Authority();
    for (const char* p = authority.begin; p != authority.end; ++p)
        if (!allowed.Contains(*p))
            return false;
    if (url.HasUserInfo()) {
        ConstData user = url.UserInfo();
        if (std::memchr(user.begin, '[', user.Size()) || std::memchr(user.begin, ']', user.Size()))
            return false;
    }
    ConstData host = url.Host();
    bool bracketed = !host.IsEmpty() && *host.begin == '[';
    const void* close = std::memchr(host.begin, ']', host.Size());
    if (bracketed)
        return close && static_cast<const char*>(close) == host.end - 1 &&
               !std::memchr(host.begin + 1, '[', host.Size() - 1);
    return !close && !std::memchr(host.begin, '[', host.Size());
}

void CheckComposition(const URLInfo& url, ConstData text) {
    if (!HasWellFormedAuthority(url))
        return;
    OwnedData composed;
    try {
        composed = URLParts(OwnedData(text)).Compose();
    } catch (const InvalidPortNumber&) {
        return;
    }
    OwnedData again = URLParts(composed).Compose();
    if (!(again.Range() == composed.Range()))
        Fuzz::Fail("composing the parts of a composed URL changes it");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    ConstData range(text, text + size);
    URLInfo url(range);
    CheckParts(url);
    if (!URLComponentsEqual(url, url) || !URLsEqual(range, range))
        Fuzz::Fail("a URL differs from itself");
    CheckComposition(url, range);
    std::string removed = RemoveDotSegments(range);
    if (RemoveDotSegments(ConstData(removed.data(), removed.data() + removed.size())) != removed)
        Fuzz::Fail("removing dot segments twice removes more");
    return 0;
}
