// The URL model. Invariants: every part that a parse hands out lies inside
// the text and a part that is absent is refused with its error; a URL equals
// itself; composing the parts of a parse names the same user, host and port,
// and decomposing the result again composes the same text; removing dot
// segments twice removes nothing more.
#include "foundation/ConstData.h"
#include "foundation/URLCoder.h"
#include "foundation/URLInfo.h"
#include "foundation/URLParts.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

bool SameDecoded(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || URLDecodeString(ConstDataOfStdString(*a)) == URLDecodeString(ConstDataOfStdString(*b));
}

// Whatever the authority holds, the composed text names the parts' user, host
// and port and no other, and composing it again changes nothing.
void CheckComposition(ConstData text) {
    URLParts parts;
    try {
        parts = URLParts(OwnedData(text));
    } catch (const InvalidPortNumber&) {
        return;
    }
    OwnedData composed = parts.Compose();
    URLParts again(composed);
    if (!(again.Compose().Range() == composed.Range()))
        Fuzz::Fail("composing the parts of a composed URL changes it");
    if (!parts.GetHost())
        return;
    if (!SameDecoded(again.GetHost(), parts.GetHost()))
        Fuzz::Fail("a composed URL names another host");
    if (again.GetPort() != parts.GetPort())
        Fuzz::Fail("a composed URL names another port");
    if (!SameDecoded(again.GetUserInfo(), parts.GetUserInfo()))
        Fuzz::Fail("a composed URL names another user");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    ConstData range(text, text + size);
    URLInfo url(range);
    CheckParts(url);
    if (!URLComponentsEqual(url, url) || !URLsEqual(range, range))
        Fuzz::Fail("a URL differs from itself");
    CheckComposition(range);
    std::string removed = RemoveDotSegments(range);
    if (RemoveDotSegments(ConstData(removed.data(), removed.data() + removed.size())) != removed)
        Fuzz::Fail("removing dot segments twice removes more");
    return 0;
}
