#include "foundation/XMLTreeElement.h"

#include "foundation/TextConversion.h"

#include <utility>

XMLTreeElement::XMLTreeElement(const XMLTreeElement& other) : XMLTreeElement(ShallowCopy(), other) {
    if (other.children.empty())
        return;
    // Each pair is a source element and its copy that still lacks children.
    // A copy's children are all made before any is queued, so the vector
    // holding them no longer moves.
    std::vector<std::pair<const XMLTreeElement*, XMLTreeElement*>> pending(1, std::make_pair(&other, this));
    while (!pending.empty()) {
        const XMLTreeElement& source = *pending.back().first;
        XMLTreeElement& copy = *pending.back().second;
        pending.pop_back();
        copy.children.reserve(source.children.size());
        for (const XMLTreeElement& child : source.children)
            copy.children.push_back(XMLTreeElement(ShallowCopy(), child));
        for (size_t i = 0; i < source.children.size(); ++i)
            pending.emplace_back(&source.children[i], &copy.children[i]);
    }
}

XMLTreeElement& XMLTreeElement::operator=(const XMLTreeElement& other) {
    if (this != &other) {
        XMLTreeElement copy(other);
        *this = std::move(copy);
    }
    return *this;
}

XMLTreeElement::~XMLTreeElement() {
    if (children.empty())
        return;
    // Children are moved out of their parents before the parents end, so
    // every element destroyed here has no children left to destroy. Should
    // the heap be exhausted on the way, what is left is destroyed in the
    // usual nested way while the exception is caught.
    try {
        std::vector<XMLTreeElement> pending = std::move(children);
        while (!pending.empty()) {
            XMLTreeElement last = std::move(pending.back());
            pending.pop_back();
            for (XMLTreeElement& child : last.children)
                pending.push_back(std::move(child));
            last.children.clear();
        }
    } catch (...) {
    }
}

std::string XMLTreeElement::TextAnsi() const {
    CharBuffer ansi = Utf8ToAnsi(text.data(), text.data() + text.size());
    return std::string(ansi.Begin(), ansi.Size());
}
