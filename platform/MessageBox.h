// Message boxes and yes/no questions, with a seam through which tests answer them and read
// the texts that were shown.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>

namespace platform {

// Button codes as the system passes them: 0 OK only, 36 Yes/No with a question icon
// (4 Yes/No + 32 question), 35 Yes/No/Cancel with a question icon, 1 OK/Cancel.
// Answers: 1 OK, 2 Cancel, 6 Yes, 7 No.
enum MsgAnswer { MsgOK = 1, MsgCancel = 2, MsgYes = 6, MsgNo = 7 };

// Shows a modal message box and returns the answer code.
int msgBox(const QString& text, int buttons = 0, const QString& title = QString());
// The system beep.
void beep();

// While one lives, beeps are counted and not sounded: an action that may be refused as a whole
// after several steps that each beep says so once, when it is over.
class BeepHold {
  public:
    BeepHold();
    ~BeepHold();
    BeepHold(const BeepHold&) = delete;
    BeepHold& operator=(const BeepHold&) = delete;
    // The beeps held since this hold began.
    int held() const;

  private:
    int start_;
};

// Test seam: while active, no box is shown; texts are recorded and queued answers returned
// (an empty queue answers OK for OK-only boxes and Yes otherwise).
namespace MessageBoxSeam {
void activate();
void deactivate();
bool active();
void queueAnswer(int answer);
QStringList shown();
void clearShown();
int beeps();
} // namespace MessageBoxSeam

} // namespace platform
