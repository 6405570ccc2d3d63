#include "results/journal/journal_names.hpp"

#include <algorithm>
#include <string>

#include "results/result_files.hpp"
#include "rt/dirs.hpp"
#include "rt/error.hpp"
#include "rt/check_sum.hpp"
#include "rt/identity.hpp"

namespace results {
namespace {

// What tells the process table of a process apart, short enough for a file name.
rt::Bytes tableSumOf(const rt::ProcessMark& process) { return rt::checkSumText(rt::processTableOf(process)); }

// The token of a process in the names of its own (kMakingMark, kTakenMark).
rt::Bytes tokenOf(const rt::ProcessMark& process) {
    return tableSumOf(process) + "." + std::to_string(process.pid) + "." + rt::startTicksOf(process);
}

// Whether the entry at `name` changed less than kJournalAtWorkSeconds ago (or later than now) by
// this workstation's clock. Missing -> 63.
bool changedLately(Quorvex& q, const rt::Bytes& name) {
    return q.rt.clock().calendarSeconds() - rt::changedAtHere(name) < kJournalAtWorkSeconds;
}

// Whether a token's process table is this workstation's under one of the boots before this one in
// which this installation ran the program: all its processes have ended.
bool tableOfAnEarlierBoot(Quorvex& q, const rt::Bytes& tableSum) {
    const rt::ProcessMark self = q.rt.env().thisProcess();
    for (const rt::Bytes& boot : q.rt.env().earlierBoots())
        if (rt::checkSumText(rt::processTableOf(self, boot)) == tableSum) return true;
    return false;
}

// What a token is made of (sums in hex, numbers, the dots between them; a little more to spare).
constexpr const char* kTokenCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ._-";

// The tokens the index of claims names: each whole line that can be part of an entry's name. A
// last line without its end was cut by a stop while it was written: its taker claimed nothing.
std::vector<rt::Bytes> tokensOfIndex(const rt::Bytes& index) {
    std::vector<rt::Bytes> tokens;
    for (size_t at = 0, end; (end = index.find('\n', at)) != rt::Bytes::npos; at = end + 1) {
        const rt::Bytes token = index.substr(at, end - at);
        const bool fits = !token.empty() && token.size() <= 64 &&
                          token.find_first_not_of(kTokenCharacters) == rt::Bytes::npos;
        if (fits && std::find(tokens.begin(), tokens.end(), token) == tokens.end()) tokens.push_back(token);
    }
    return tokens;
}

// The name under which the take-back of `token` claims the journal.
rt::Bytes claimNameOf(Quorvex& q, const rt::Bytes& token) {
    return resultFile(q, kJournalFile) + rt::Bytes(kTakenMark) + token;
}

}  // namespace

rt::Bytes ownName(Quorvex& q, std::string_view mark) {
    return resultFile(q, kJournalFile) + rt::Bytes(mark) + tokenOf(q.rt.env().thisProcess());
}

bool noteOwnClaim(Quorvex& q) {
    const rt::Bytes name = resultFile(q, kClaimsFile), token = tokenOf(q.rt.env().thisProcess());
    for (int added = 0;; ++added) {
        std::optional<rt::Bytes> index;
        try {
            index = journalHere(name);
        } catch (const rt::Error&) {
            return false;  // an index that cannot be read names nothing that is known
        }
        const std::vector<rt::Bytes> tokens = index ? tokensOfIndex(*index) : std::vector<rt::Bytes>{};
        if (std::find(tokens.begin(), tokens.end(), token) != tokens.end()) return true;
        if (added == kClaimNotings) return false;
        rt::appendDurably(name, "\n" + token + "\n");
    }
}

std::vector<rt::Bytes> claimedJournals(Quorvex& q) {
    std::vector<rt::Bytes> claims;
    const auto add = [&](const rt::Bytes& name) {
        if (std::find(claims.begin(), claims.end(), name) == claims.end()) claims.push_back(name);
    };
    if (const std::optional<rt::Bytes> index = journalHere(resultFile(q, kClaimsFile)))
        for (const rt::Bytes& token : tokensOfIndex(*index)) {
            const rt::Bytes claimed = claimNameOf(q, token);
            if (rt::entryKindHere(claimed) != rt::EntryKind::None) add(claimed);
        }
    for (const rt::Bytes& listed : journalsOnTheirWay(q, kTakenMark)) add(listed);
    return claims;
}

void dropSpentClaimsIndex(Quorvex& q) {
    const rt::Bytes name = resultFile(q, kClaimsFile);
    try {
        const std::optional<rt::Bytes> index = journalHere(name);
        if (!index) return;
        // A line still being written may be a take-back's at work, about to claim.
        if (!index->empty() && index->back() != '\n' && changedLately(q, name)) return;
        for (const rt::Bytes& token : tokensOfIndex(*index))
            if (rt::entryKindHere(claimNameOf(q, token)) != rt::EntryKind::None) return;
        if (journalHere(name) == index) rt::deleteFileDurably(name);
    } catch (const rt::Error&) {
        // Left for a later look: an index naming no claim that is there holds nothing up.
    }
}

std::vector<rt::Bytes> journalsOnTheirWay(Quorvex& q, std::string_view mark) {
    const rt::Bytes stem = rt::Bytes(kJournalFile) + rt::Bytes(mark);
    bool overflow = false;
    std::vector<rt::Bytes> found;
    for (const rt::Bytes& name : rt::fileNames(resultFolderOf(q.results.DATA_FOLDER), 100000, overflow)) {
        const size_t slash = name.rfind('\\');
        if (name.compare(slash == rt::Bytes::npos ? 0 : slash + 1, stem.size(), stem) == 0) found.push_back(name);
    }
    return found;
}

bool namingProcessMayBeAtWork(Quorvex& q, const rt::Bytes& name, std::string_view mark) {
    const rt::ProcessMark self = q.rt.env().thisProcess();
    const rt::Bytes token = name.substr(name.rfind(mark) + mark.size());
    const size_t first = token.find('.');
    const size_t second = first == rt::Bytes::npos ? rt::Bytes::npos : token.find('.', first + 1);
    if (second == rt::Bytes::npos) return changedLately(q, name);
    const rt::Bytes tableSum = token.substr(0, first);
    if (tableSum == tableSumOf(self)) {
        const rt::Bytes pid = token.substr(first + 1, second - first - 1), ticks = token.substr(second + 1);
        if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != rt::Bytes::npos)
            return changedLately(q, name);
        const rt::ProcessMark process = rt::processOfTable(self, std::stoll(pid), ticks);
        if (process.pid == self.pid && process.started == self.started) return false;
        return q.rt.env().running(process);
    }
    if (tableOfAnEarlierBoot(q, tableSum)) return false;
    return changedLately(q, name);
}

bool ownerMayBeAtWork(Quorvex& q, const JournalOwner& owner) {
    const rt::ProcessMark self = q.rt.env().thisProcess();
    const rt::ProcessMark& maker = owner.process;
    switch (rt::processPlace(maker, owner.madeAt, self, q.rt.env().earlierBoots())) {
        case rt::ProcessPlace::ThisSystem:
            // This program makes one change at a time, and none is under way while it looks.
            if (maker.pid == self.pid && maker.started == self.started) return false;
            return q.rt.env().running(maker);
        case rt::ProcessPlace::BeforeRestart: return false;
        case rt::ProcessPlace::Elsewhere: break;
    }
    return q.rt.clock().calendarSeconds() - owner.madeAt < kJournalAtWorkSeconds;
}

bool changeMayBeUnderWay(Quorvex& q, const rt::Bytes& bytes, const rt::Bytes& name) {
    if (const std::optional<JournalOwner> owner = ownerOfFirstBytes(bytes)) return ownerMayBeAtWork(q, *owner);
    if (wholeJournal(bytes)) return false;
    // Not yet whole and naming no owner: made at its name on a share without second names. Its
    // maker wrote the same bytes whole under its making name first and keeps them there until the
    // journal at its name is whole; the making files are listed after the journal was read, so a
    // maker that began since is among them.
    bool makerSeen = false;
    for (const rt::Bytes& making : journalsOnTheirWay(q, kMakingMark)) {
        const std::optional<rt::Bytes> made = journalHere(making);
        if (!made || made->compare(0, bytes.size(), bytes) != 0) continue;
        if (namingProcessMayBeAtWork(q, making, kMakingMark)) return true;
        makerSeen = true;
    }
    return !makerSeen && changedLately(q, name);
}

std::optional<rt::Bytes> journalHere(const rt::Bytes& name) {
    const rt::EntryKind kind = rt::entryKindHere(name);
    if (kind == rt::EntryKind::None) return std::nullopt;
    // Only a regular file is a journal: a link, a folder or a pipe of that name is refused.
    if (kind != rt::EntryKind::File) rt::raise(rt::err::AccessDenied, name);
    try {
        return rt::readRegularFileHere(name);
    } catch (const rt::Error& e) {
        if (e.number == rt::err::FileNotFound) return std::nullopt;  // its change ended meanwhile
        throw;
    }
}

bool stillTheJournal(const rt::Bytes& name, const rt::Bytes& bytes) { return journalHere(name) == bytes; }

void clearLeftMakingFiles(Quorvex& q) {
    for (const rt::Bytes& making : journalsOnTheirWay(q, kMakingMark)) {
        try {
            // The name is its maker's alone: no other program makes a file under it.
            if (!namingProcessMayBeAtWork(q, making, kMakingMark)) rt::removeFileHere(making);
        } catch (const rt::Error&) {
            // Left for a later look: it holds no change, and is never read as a journal.
        }
    }
}

void dropSecondNames(const std::vector<rt::Bytes>& claims, const rt::Bytes& bytes) {
    for (const rt::Bytes& claimed : claims) {
        try {
            if (journalHere(claimed) == bytes) rt::removeFileHere(claimed);
        } catch (const rt::Error&) {
            // A claim that stays is judged as one, by its taker.
        }
    }
}

}  // namespace results
