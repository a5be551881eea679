#include "editors/controls/CJINTERRichEditCtrl.h"

#include <string>

void CJINTERRichEditCtrl::GetQuestions(std::vector<ItemRange>& questions) const {
    std::string text = GetTextBytes();
    FindItems(ConstData(text.c_str(), text.size()), ItemKind::Question, questions);
}

void CJINTERRichEditCtrl::GetItems(std::vector<ItemRange>& items) const {
    std::string text = GetTextBytes();
    FindItems(ConstData(text.c_str(), text.size()), ItemKind::Answer, items);
}

void CJINTERRichEditCtrl::CheckSyntax() {
    std::string text = GetTextBytes();
    FindItems(ConstData(text.c_str(), text.size()), ItemKind::Question, questionRanges);
    Matcher().Reset();
    for (const ItemRange& question : questionRanges)
        if (question.byteStart < static_cast<int>(text.size()))
            Matcher().ScanText(ConstData(text.c_str() + question.byteStart, text.c_str() + question.byteEnd),
                               question.charStart);
}
