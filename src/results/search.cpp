/*
 * Searches the result window's list. Search, or an Enter typed into EDIT171, passes the trimmed
 * text to runSearch, which empties the list and reads the values file through searchResults inside
 * readForList. searchResults walks the records from last to first, skips deleted ones and matches
 * by part of the name or by ID according to SEARCH_MODE. It stops at the display count, at Esc or
 * Space, or at a hit beyond kLargestListedRecord. A click on the mode box switches SEARCH_MODE
 * between "1" (name) and "2" (ID), and Reset empties the text and lists again.
 */
#include "results/search.hpp"

#include <array>

#include "program/drawing.hpp"
#include "program/procedures.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "results/result_records.hpp"
#include "results/result_window.hpp"
#include "rt/files.hpp"
#include "rt/key_codes.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace results {
namespace {

// Pause in milliseconds after each announced hit, so that hits appear one by one.
constexpr int kHitPauseMs = 10;

// Esc or Space pressed since the search began: a key already held when it began stops it only
// once it has been let go and pressed again (Space also presses the focused Search button). The
// keyboard is read when the search begins and then again only when kKeyReadingIntervalMs have
// passed since the last reading, however many records are read meanwhile: a key press lasts far
// longer than that.
class StopKeys {
public:
    // The first reading marks keys already down as held, and readAt_ makes pressed() wait a full
    // interval before it looks again.
    StopKeys(rt::Keys& keys, rt::Clock& clock) : keys_(keys), clock_(clock) {
        readAt_ = clock_.nowMs();
        keys_.readKeyboardInStep();
        for (size_t k = 0; k < kKeys.size(); ++k) held_[k] = keys_.keyDown(kKeys[k]);
    }
    bool pressed() {
        const std::int64_t now = clock_.nowMs();
        if (now - readAt_ < rt::kKeyReadingIntervalMs) return false;
        readAt_ = now;
        keys_.readKeyboardInStep();
        // Only a change from up to down counts. Space held at the start stays in held_ until a
        // reading finds it released; the next reading that finds it down reports a press.
        for (size_t k = 0; k < kKeys.size(); ++k) {
            const bool down = keys_.keyDown(kKeys[k]);
            if (down && !held_[k]) return true;
            held_[k] = down;
        }
        return false;
    }

private:
    static constexpr std::array<int, 2> kKeys{rt::vk::Esc, rt::vk::Space};
    rt::Keys& keys_;
    rt::Clock& clock_;
    std::int64_t readAt_ = 0;
    std::array<bool, 2> held_{};
};

// ID mode compares the two texts as numbers through rt::val, not as text; any SEARCH_MODE other
// than "1" or "2" accepts every record.
bool matches(Quorvex& q, const RecordA& a, const rt::Bytes& text) {
    if (q.results.SEARCH_MODE == "1") return nameContains(rt::trim(a.name), text);
    if (q.results.SEARCH_MODE == "2") return rt::val(a.id) == rt::val(text);
    return true;
}

void askForText(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    if (q.results.SEARCH_MODE == "1") {
        q.rt.messageBox(&form, "No Data",
                        rt::sj(u8"氏名を入力して下さい。") + "\r\n" +
                            rt::sj(u8"( 注：氏名の文字中の一文字でも検索名中に含まれれば抽出できます )") +
                            rt::Bytes(11, ' '),
                        rt::box::Ok, rt::box::IconInformation);
    } else {
        q.rt.messageBox(&form, "No Data", rt::sj(u8"ＩＤを入力して下さい。") + rt::Bytes(14, ' '), rt::box::Ok,
                        rt::box::IconInformation);
    }
}

void emptySearchFields(rt::Form& form) {
    form.control("EDIT171").setText("");
    form.control("EDIT172").setText("");
}

// The search with a text that is not empty: the hits listed, or "No Data" and the usual list.
void runSearch(Quorvex& q, const rt::Bytes& text) {
    rt::Form& form = resultWindow(q);
    rt::Control& list = resultList(q);
    list.clearItems();
    SearchOutcome found;
    // When the file cannot be read, readForList has already shown its box; the list stays empty
    // and the fields keep their text.
    if (!readForList(q, [&] { found = searchResults(q, text); })) return;
    // A search stopped by a key before any hit also ends up here.
    if (found.lines.empty()) {
        q.rt.messageBox(&form, "No Data", rt::sj(u8"この方は登録されていません。") + rt::Bytes(13, ' '), rt::box::Ok,
                        rt::box::IconInformation);
        // If the full list cannot be read either, the fields are left as typed.
        if (!relist(q)) return;
    }
    emptySearchFields(form);
}

}  // namespace

// The scan steps over the trail byte of a double-byte character, so a match never starts
// mid-character. With name bytes L1 T1 L2 T2, where L1 and L2 are lead bytes, only offsets 0 and 2
// are tried; an empty part matches any name.
bool nameContains(const rt::Bytes& name, const rt::Bytes& part) {
    if (part.empty()) return true;
    for (size_t i = 0; i + part.size() <= name.size(); ++i) {
        if (name.compare(i, part.size(), part) == 0) return true;
        if (rt::isLeadByte(static_cast<unsigned char>(name[i]))) ++i;
    }
    return false;
}

SearchOutcome searchResults(Quorvex& q, const rt::Bytes& text, bool announce) {
    SearchOutcome out;
    // Its box over the result window while it is open.
    const bool mayWrite = takeBackUnfinishedChange(q, q.results.FORM10.get());
    const std::optional<rt::RecordFile> values = openValuesToRead(q, mayWrite);
    // A values file that cannot be opened gives no lines and no stop.
    if (!values) return out;
    const double limit = rt::val(q.results.DISPLAY_COUNT);
    StopKeys stop(q.rt.keys(), q.rt.clock());
    long hits = 0;
    rt::Control* list = announce ? &resultList(q) : nullptr;
    for (long r = values->count(); r >= 1; --r) {
        const rt::Bytes record = values->read(r);
        // Keys are checked before each record and again after a match, so a long run of hits can
        // still be stopped.
        if (stop.pressed()) {
            out.stopped = true;
            break;
        }
        // The name decides most records; the rest of the record is read only for a match.
        const rt::Bytes name = storedName(record);
        // In name mode the stored name rejects most records before decodeA is called; matches then
        // tests the trimmed decoded name again.
        if (isDeleted(name) || (q.results.SEARCH_MODE == "1" && !nameContains(name, text))) continue;
        const RecordA a = decodeA(record);
        if (!matches(q, a, text)) continue;
        if (stop.pressed()) {
            out.stopped = true;
            break;
        }
        ++hits;
        // With DISPLAY_COUNT "100", hit 101 breaks before it is added, so at most 100 lines.
        // Because records are read newest first, a hit numbered above kLargestListedRecord ends
        // the search at once.
        if (static_cast<double>(hits) == limit + 1 || r > kLargestListedRecord) break;
        out.lines.push_back(resultListLine(hits, r, a));
        if (!list) continue;
        // Each hit shows at once, chosen, with its sound.
        list->addItem(out.lines.back());
        list->setSelection(static_cast<int>(hits) - 1);
        q.rt.media().playFile("XR_SYSTEM\\OSU.WAV");
        q.rt.clock().sleepMs(kHitPauseMs);
    }
    return out;
}

}  // namespace results

using namespace results;

// Focus moves to EDIT172 before the search and stays there afterwards.
void BUTTON232_ON(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    form.control("EDIT172").setFocus();
    const rt::Bytes text = rt::trim(form.control("EDIT171").text());
    if (text.empty()) {
        askForText(q);
        emptySearchFields(form);
        form.control("EDIT171").setFocus();
        return;
    }
    runSearch(q, text);
}

// The search runs only when the text holds a CR LF. The first one is removed and the rest joined,
// so "12\r\n" searches for "12"; ordinary typing does nothing.
void EDIT171_CHANGE(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    const rt::Bytes typed = form.control("EDIT171").text();
    const size_t enter = typed.find("\r\n");
    if (enter == rt::Bytes::npos) return;
    const rt::Bytes text = rt::trim(typed.substr(0, enter) + typed.substr(enter + 2));
    if (text.empty()) {
        askForText(q);
        emptySearchFields(form);
        form.control("EDIT171").setFocus();
        return;
    }
    form.control("EDIT172").setFocus();
    runSearch(q, text);
    form.control("EDIT171").setFocus();
}

void BUTTON233_ON(Quorvex& q) {
    rt::Form& form = resultWindow(q);
    // The busy pointer is reset even when relist cannot read the file, because relist reports that
    // by returning false.
    form.setPointer(2);
    form.control("EDIT171").setText("");
    relist(q);
    form.setPointer(0);
}

void EDIT171_SETFOCUS(Quorvex& q) {
    const double mode = rt::val(q.results.SEARCH_MODE);
    // Name search gets IME mode 4 and ID search mode 2; any other SEARCH_MODE leaves the IME as it
    // is.
    if (mode == 1) resultWindow(q).setImeMode(4);
    if (mode == 2) resultWindow(q).setImeMode(2);
}

void EDIT172_SETFOCUS(Quorvex& q) { resultWindow(q).setImeMode(2); }

namespace {
// The bounds are strict, so the outer pixels of the box drawn from 21,49 to 143,72 do not count.
bool onModeBox(const rt::EventArgs& a) { return a.x > 21 && a.x < 143 && a.y > 49 && a.y < 72; }
}  // namespace

void FORM10_MOUSEDOWN(Quorvex& q, rt::EventArgs& a) {
    if (!onModeBox(a)) return;
    ResultsState& r = q.results;
    // The count wraps from 11 to 1, which keeps the alternation: 10 is name, and the next click,
    // 1, is ID. paintHeader starts it at 2 or 1, so the first click switches mode.
    if (++r.SEARCH_MODE_CLICKS > 10) r.SEARCH_MODE_CLICKS = 1;
    const bool byName = r.SEARCH_MODE_CLICKS % 2 == 0;
    rt::Form& form = resultWindow(q);
    rt::Canvas& c = form.canvas();
    drawSearchModeBox(c, byName);
    c.setFontSize(16);
    draw::shadowed(c, 41, 52, rt::sj(byName ? u8"氏名で検索" : u8"ＩＤで検索"), 0);
    q.results.SEARCH_MODE = byName ? "1" : "2";
    form.control("EDIT171").setText("");
    form.control("EDIT171").setFocus();
}

// Shows the hand cursor from the file over the mode box and the normal pointer everywhere else on
// the window.
void FORM10_MOUSEMOVE(Quorvex& q, rt::EventArgs& a) {
    rt::Form& form = resultWindow(q);
    if (onModeBox(a)) {
        form.setPointerFromFile("XR_SYSTEM\\Hand.cur");
    } else {
        form.setPointer(0);
    }
}

void registerSearchProcedures(Quorvex& q) {
    addProcedure(q, "BUTTON232_ON", BUTTON232_ON);
    addProcedure(q, "EDIT171_CHANGE", EDIT171_CHANGE);
    addProcedure(q, "BUTTON233_ON", BUTTON233_ON);
    addProcedure(q, "EDIT171_SETFOCUS", EDIT171_SETFOCUS);
    addProcedure(q, "EDIT172_SETFOCUS", EDIT172_SETFOCUS);
    addProcedure(q, "FORM10_MOUSEDOWN", FORM10_MOUSEDOWN);
    addProcedure(q, "FORM10_MOUSEMOVE", FORM10_MOUSEMOVE);
}
