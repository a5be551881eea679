#pragma once
// The editor of question-and-answer text: lines keyed "q" or
// "x-relevant-when" are questions whose rest is relevance, lines keyed "a",
// "e", "f", "i" or "t" are answers. The relevance of every question is
// matched on its own, so parentheses never pair across questions.
#include "editors/controls/CRelevanceRichEditCtrl.h"

#include "editors/ItemRange.h"
#include "editors/JINTERColorization.h"

#include <vector>

class CJINTERRichEditCtrl : public CRelevanceRichEditCtrl {
public:
    CJINTERRichEditCtrl() {
        SetColorization(&questionDriver);
        SetStructureFollowsEdits(false);
    }

    // The relevance of every question, from just after the colon to the end
    // of its line, line break included.
    void GetQuestions(std::vector<ItemRange>& questions) const;
    // Every answer line, line break included.
    void GetItems(std::vector<ItemRange>& items) const;

    void CheckSyntax() override;

private:
    JINTERColorization questionRules;
    ColorizationDriver questionDriver{questionRules};
    // The questions found by the last CheckSyntax.
    std::vector<ItemRange> questionRanges;
};
