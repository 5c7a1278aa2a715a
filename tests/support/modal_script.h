#pragma once
// Answers the program's modal boxes in tests from a script, and records what they asked, so no
// test ever blocks on a box. A box that nobody scripted fails the test.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/qt/modal.h"

class TModalScript {
public:
    TModalScript()
    {
        SetModalHook([this](const TModalRequest& request) {
            asked.push_back(request);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected modal box: " << request.caption.toStdString() << ": "
                              << request.text.toStdString();
                return TModalAnswer{0, {}};
            }
            TModalAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~TModalScript() { SetModalHook({}); }

    TModalScript& Answer(int result, const QString& value = {})
    {
        answers.push_back({result, value});
        return *this;
    }

    std::deque<TModalAnswer> answers;
    std::vector<TModalRequest> asked;
};
