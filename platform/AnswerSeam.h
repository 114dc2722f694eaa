// The state of a test seam for a blocking question: whether it is active, the answers a test
// queued, and a record of each question asked.
#pragma once

#include <QList>
#include <deque>
#include <optional>

namespace platform {

template <class Answer, class Asked> struct AnswerSeam {
    bool active = false;
    std::deque<Answer> answers;
    QList<Asked> shown;

    void activate() {
        *this = AnswerSeam{};
        active = true;
    }
    void deactivate() { *this = AnswerSeam{}; }
    // Records the question and takes the next queued answer (none when the queue is empty).
    std::optional<Answer> ask(const Asked& asked) {
        shown << asked;
        if (answers.empty())
            return std::nullopt;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace platform
