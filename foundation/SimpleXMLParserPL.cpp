#include "foundation/SimpleXMLParserPL.h"

#include "foundation/Ascii.h"

void XMLHandler::ProcessingInstruction(const std::string&, const XMLAttributeList&) {}

SimpleXMLParserPL::SimpleXMLParserPL()
    : state(Text), current(0), olderByte(NoByte), newerByte(NoByte), quote(0), currentAttribute(0),
      completedAttributes(0), dashes(0), emptyElement(false), handler(this) {}

void SimpleXMLParserPL::ParseText(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i)
        Step(bytes[i]);
}

void SimpleXMLParserPL::Step(char byte) {
    current = byte;
    switch (state) {
    case Text:
        if (byte == '<')
            ChangeState(TagName);
        else if (byte == '&')
            ChangeState(EntityInText);
        else
            text += byte;
        break;
    case EntityInText:
        if (byte == ';')
            ChangeState(Text);
        else
            AppendToEntity(byte, Text);
        break;
    case TagName:
        if (byte == ' ') {
            if (!tagName.empty())
                ChangeState(AttributeList);
        } else if (byte == '/') {
            if (tagName.empty())
                state = EndTag;
            else
                emptyElement = true;
        } else if (byte == '>') {
            ChangeState(Text);
        } else if (byte == '-' && tagName == "!") {
            if (++dashes == 2) {
                dashes = 0;
                state = Comment;
            }
        } else {
            emptyElement = false;
            tagName += byte;
            if (tagName == "![CDATA[") {
                tagName.clear();
                olderByte = newerByte = NoByte;
                state = CData;
            }
        }
        break;
    case EndTag:
        if (byte == '>')
            ChangeState(Text);
        else
            tagName += byte;
        break;
    case AttributeList:
        if (byte == ' ' || byte == '?')
            break;
        if (byte == '>') {
            ChangeState(Text);
        } else if (byte == '/') {
            emptyElement = true;
        } else {
            emptyElement = false;
            attributeStore[currentAttribute].first += byte;
            state = AttributeName;
        }
        break;
    case AttributeName:
        if (byte == '=')
            state = WaitingForQuote;
        else if (byte == '>')
            ChangeState(Text);
        else
            attributeStore[currentAttribute].first += byte;
        break;
    case WaitingForQuote:
        if (byte == '"' || byte == '\'') {
            quote = byte;
            state = AttributeValue;
        } else if (byte == '>') {
            ChangeState(Text);
        }
        break;
    case AttributeValue:
        if (byte == quote) {
            ChangeState(AttributeList);
        } else if (byte == '&') {
            entity = "&";
            state = EntityInValue;
        } else {
            attributeStore[currentAttribute].second += byte;
        }
        break;
    case EntityInValue:
        if (byte == ';') {
            entity += ';';
            attributeStore[currentAttribute].second += ResolveEntity();
            state = AttributeValue;
        } else {
            AppendToEntity(byte, AttributeValue);
        }
        break;
    case Comment:
        if (byte == '-') {
            ++dashes;
        } else if (byte == '>') {
            if (dashes >= 2)
                ChangeState(Text);
            else
                dashes = 0;
        } else {
            dashes = 0;
        }
        break;
    case CData:
        if (byte == '>' && olderByte == ']' && newerByte == ']') {
            ChangeState(Text);
        } else {
            if (olderByte != NoByte)
                text += static_cast<char>(olderByte);
            olderByte = newerByte;
            newerByte = static_cast<unsigned char>(byte);
        }
        break;
    }
}

void SimpleXMLParserPL::ChangeState(State next) {
    ExitState(next);
    state = next;
    EnterState(next);
}

void SimpleXMLParserPL::ExitState(State next) {
    switch (state) {
    case Text:
    case CData:
        if (!text.empty()) {
            handler->Characters(text);
            text.clear();
        }
        break;
    case EntityInText:
        entity += ';';
        handler->Characters(ResolveEntity());
        break;
    case TagName:
    case AttributeList:
    case AttributeName:
    case WaitingForQuote:
        if (next == Text)
            ReportTag();
        break;
    case EndTag:
        if (next == Text)
            handler->EndElement(tagName);
        break;
    case AttributeValue:
        ++completedAttributes;
        break;
    default:
        break;
    }
}

void SimpleXMLParserPL::EnterState(State next) {
    switch (next) {
    case EntityInText:
        entity = "&";
        break;
    case TagName:
        tagName.clear();
        completedAttributes = 0;
        dashes = 0;
        emptyElement = false;
        break;
    case AttributeList:
        if (attributeStore.size() <= completedAttributes)
            attributeStore.emplace_back();
        currentAttribute = completedAttributes;
        attributeStore[currentAttribute].first.clear();
        attributeStore[currentAttribute].second.clear();
        break;
    default:
        break;
    }
}

void SimpleXMLParserPL::ReportTag() {
    attributeList.clear();
    for (size_t i = 0; i < completedAttributes; ++i)
        attributeList.push_back(&attributeStore[i]);
    if (!tagName.empty() && tagName[0] == '?') {
        handler->ProcessingInstruction(tagName, attributeList);
    } else if (!tagName.empty() && tagName[0] == '!') {
        // A declaration such as <!DOCTYPE ...>: nothing to report.
    } else {
        handler->StartElement(tagName, attributeList);
        if (emptyElement)
            handler->EndElement(tagName);
    }
}

void SimpleXMLParserPL::AppendToEntity(char byte, State resumed) {
    // Room must stay for the ";" that finishes the entity.
    if (entity.size() + 2 <= MaximumEntityLength) {
        entity += byte;
        return;
    }
    char pending[MaximumEntityLength];
    size_t count = entity.size() - 1;
    entity.copy(pending, count, 1);
    state = resumed;
    if (resumed == Text)
        text += '&';
    else
        attributeStore[currentAttribute].second += '&';
    // The bytes read again hold at most one "&", and no more bytes than the
    // entity held, so an entity begun among them cannot overflow again here.
    for (size_t i = 0; i < count; ++i)
        Step(pending[i]);
    Step(byte);
}

const std::string& SimpleXMLParserPL::ResolveEntity() {
    if (entity == "&lt;") {
        resolved = "<";
    } else if (entity == "&gt;") {
        resolved = ">";
    } else if (entity == "&amp;") {
        resolved = "&";
    } else if (entity == "&quot;") {
        resolved = "\"";
    } else if (entity.compare(0, 3, "&#x") == 0 && entity.size() > 4) {
        // Every byte between "&#x" and ";" must be a hexadecimal digit and
        // the value must stay below 256; the check is made digit by digit, so
        // a long number cannot wrap into range.
        unsigned value = 0;
        for (size_t i = 3; i + 1 < entity.size(); ++i) {
            char digit = entity[i];
            if (!Ascii::HexDigits().Contains(digit))
                return entity;
            value = value * 16 + Ascii::HexDigitValue(digit);
            if (value > 255)
                return entity;
        }
        resolved.assign(1, static_cast<char>(value));
    } else {
        return entity;
    }
    return resolved;
}
