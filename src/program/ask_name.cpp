/*
 * Runs the ask-and-store loop. It shows an input box and checks the answer's length, then sets the
 * caption and variable before writing the record, and undoes both if the write fails.
 */
#include "program/ask_name.hpp"

#include "rt/text.hpp"

bool askAndStoreName(Quorvex& q, rt::Form& owner, const NameQuestion& question, const NamePlace& place) {
    owner.setImeMode(question.imeMode);
    bool stored = false;
    for (;;) {
        const rt::Bytes answer = rt::trim(
            q.rt.inputBox(&owner, question.title, question.prompt, rt::trim(place.value)));
        // A cancelled box ends the loop with nothing changed, and false is returned.
        if (answer == rt::kInputCancelled) break;
        if (answer.empty() && question.emptyAsksAgain) continue;
        if (answer.size() > question.longest) {
            q.rt.messageBox(&owner, "BAD NAME", question.tooLong, rt::box::Ok, rt::box::IconInformation);
            continue;
        }
        // Both are saved before anything changes, so a failed write can put back the exact earlier
        // value and caption.
        const rt::Bytes oldValue = place.value, oldCaption = place.button.text();
        place.button.setText(rt::shortenCaption(answer, place.captionLimit));
        place.value = answer;
        stored = place.record.write(q);
        if (!stored) {
            place.value = oldValue;
            place.button.setText(oldCaption);
        }
        break;
    }
    // Mode 2 comes back on every exit, cancel included.
    owner.setImeMode(2);
    return stored;
}
