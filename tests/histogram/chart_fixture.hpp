#pragma once
// Quorvex started and counting (see the counting fixture), the chart switched on with 8 bars,
// every name button captioned "I<k>".
#include <sstream>
#include <string>
#include <vector>

#include "counting/counting_fixture.hpp"
#include "histogram/histogram.hpp"

namespace histogram_test {

struct Chart : counting_test::Counting {
    void SetUp() override {
        Counting::SetUp();
        for (int k = 1; k <= 32; ++k) item(k).name->setText("I" + std::to_string(k));
        q.histogram.HISTOGRAM_ON = "1";
        q.histogram.HISTOGRAM_CLASSES = "8";
        settle();
        canvas().clearLog();
    }

    rt::Canvas& canvas() { return q.program.MAINFORM->canvas(); }
    // Count fields as typed without Enter: the chart reads their texts.
    void counts(const std::vector<std::pair<int, std::string>>& texts) {
        for (const auto& [k, text] : texts) item(k).count->setText(text);
        settle();
        canvas().clearLog();
    }

    // The draw log in words: "fill 729,140-985,227 0/0", "box ...", "text I1 730,199 c15 s14",
    // "blit 705,140".
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        for (const rt::DrawOp& op : canvas().log()) {
            std::ostringstream s;
            switch (op.kind) {
                case rt::DrawOp::Kind::FilledBox:
                    s << "fill " << op.x << "," << op.y << "-" << op.x2 << "," << op.y2 << " " << op.colour << "/"
                      << op.fill;
                    break;
                case rt::DrawOp::Kind::Box:
                    s << "box " << op.x << "," << op.y << "-" << op.x2 << "," << op.y2 << " " << op.colour;
                    break;
                case rt::DrawOp::Kind::Text:
                    s << "text " << op.text << " " << op.x << "," << op.y << " c" << op.colour << " s" << op.font.size
                      << (op.font.italic ? " i" : "");
                    break;
                case rt::DrawOp::Kind::Blit: s << "blit " << op.x << "," << op.y; break;
                default: s << "other"; break;
            }
            out.push_back(s.str());
        }
        return out;
    }
};

}  // namespace histogram_test
