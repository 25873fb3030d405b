#pragma once
// A drawing surface that records the operations, and a printer service of made-up printers whose
// pages are such surfaces.
#include "core/printing/PrinterService.h"

#include <memory>
#include <string>
#include <vector>

namespace folio::test {

struct Op {
    enum Kind { Pen, FontName, FontSize, Rect, Text } kind = Pen;
    int a = 0;        // pen width, font size; rectangle x1
    SheetRect rect{}; // rectangle corners; text rectangle
    int x = 0, y = 0; // text point
    std::string text; // font name; text
    int fontSize = 0; // text: the font size it was drawn with
    int penWidth = 0; // rectangle: the pen width it was drawn with
};

class RecordingSurface : public DrawingSurface {
public:
    std::vector<Op> ops;

    void setPenWidth(int width) override
    {
        pen_ = width;
        add(Op::Pen).a = width;
    }
    void setFontName(const std::string& name) override { add(Op::FontName).text = name; }
    void setFontSize(int points) override
    {
        size_ = points;
        add(Op::FontSize).a = points;
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        Op& op = add(Op::Rect);
        op.rect = SheetRect{x1, y1, x2, y2};
        op.penWidth = pen_;
    }
    void textRect(const SheetRect& rect, int x, int y, const std::string& text) override
    {
        Op& op = add(Op::Text);
        op.rect = rect;
        op.x = x;
        op.y = y;
        op.text = text;
        op.fontSize = size_;
    }

    std::vector<Op> of(Op::Kind kind) const
    {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Op& op : ops)
            if (op.kind == Op::Text)
                out.push_back(op.text);
        return out;
    }
    // The text drawn at (x, y); empty when none (the last one when several).
    const Op* textAt(int x, int y) const
    {
        const Op* found = nullptr;
        for (const Op& op : ops)
            if (op.kind == Op::Text && op.x == x && op.y == y)
                found = &op;
        return found;
    }
    bool hasRect(const SheetRect& r) const
    {
        for (const Op& op : ops)
            if (op.kind == Op::Rect && op.rect == r)
                return true;
        return false;
    }

private:
    Op& add(Op::Kind kind)
    {
        ops.emplace_back();
        ops.back().kind = kind;
        return ops.back();
    }

    int pen_ = 0;
    int size_ = 0;
};

// Printers with fixed names and resolutions; every begun document is kept as a job. Like a real
// print system, a queue may refuse jobs (the job does not start) and a finished job may still be
// refused when it is handed over.
struct FakePrinter {
    std::string name;
    Resolution resolution;
};

struct FakePrintSystem {
    std::vector<FakePrinter> printers;
    int defaultIndex = 0;                  // -1: no default printer
    std::vector<std::string> notAccepting; // names of the queues that refuse jobs
    std::string handOverFailure;           // the print system's answer when it refuses a finished job
    struct Job {
        int printer = 0;
        RecordingSurface page;
        bool ended = false;
    };
    std::vector<std::unique_ptr<Job>> jobs;
    int services = 0; // service objects made
};

class FakePrinterService : public PrinterService {
public:
    explicit FakePrinterService(FakePrintSystem& system) : system_(system) { ++system_.services; }

    std::vector<std::string> printerNames() override
    {
        std::vector<std::string> names;
        for (const FakePrinter& p : system_.printers)
            names.push_back(p.name);
        return names;
    }
    void select(int index) override
    {
        if (index == -1)
            index = system_.defaultIndex;
        if (index < 0 || index >= static_cast<int>(system_.printers.size()))
            throw PrinterError("Printer index out of range");
        selected_ = index;
    }
    Resolution resolution() override
    {
        return system_.printers.at(static_cast<std::size_t>(selected_)).resolution;
    }
    DrawingSurface& beginDoc() override
    {
        const std::string& name = system_.printers.at(static_cast<std::size_t>(selected_)).name;
        for (const std::string& refusing : system_.notAccepting)
            if (refusing == name)
                throw PrinterError("Printer \"" + name + "\" is not accepting jobs");
        auto job = std::make_unique<FakePrintSystem::Job>();
        job->printer = selected_;
        system_.jobs.push_back(std::move(job));
        return system_.jobs.back()->page;
    }
    void endDoc() override
    {
        if (!system_.handOverFailure.empty())
            throw PrinterError("Printing failed on \"" +
                               system_.printers.at(static_cast<std::size_t>(selected_)).name +
                               "\": " + system_.handOverFailure);
        system_.jobs.back()->ended = true;
    }

private:
    FakePrintSystem& system_;
    int selected_ = -1;
};

} // namespace folio::test
