// SPDX-License-Identifier: Zlib
// Two-pass assembler over the core's opcode table.
#include "support/asm8048.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "core/opcodes.h"

namespace zelvik::test {
namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

std::vector<std::string> split_operands(const std::string& text) {
    std::vector<std::string> out;
    if (trim(text).empty()) return out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) out.push_back(trim(part));
    return out;
}

// Operand words that name a register or a fixed operand rather than a value.
bool is_keyword(const std::string& u) {
    static const char* const words[] = {
        "A",   "@A",  "C",   "F0", "F1",  "T",   "PSW",   "BUS",  "P1",  "P2",  "P4",
        "P5",  "P6",  "P7",  "I",  "CNT", "CLK", "TCNTI", "TCNT", "RB0", "RB1", "MB0",
        "MB1", "@R0", "@R1", "R0", "R1",  "R2",  "R3",    "R4",   "R5",  "R6",  "R7"};
    for (const char* w : words) {
        if (u == w) return true;
    }
    return false;
}

struct Parsed {
    int opcode = -1;
    std::string value_text;  // the immediate or address expression, if any
    bool is_long_jump = false;
    bool is_page_jump = false;
};

// Finds the opcode whose table mnemonic matches the statement.
std::optional<Parsed> match_instruction(const std::string& mnemonic,
                                        const std::vector<std::string>& operands) {
    Parsed p;
    std::string pattern = upper(mnemonic);
    for (size_t i = 0; i < operands.size(); ++i) {
        pattern += i == 0 ? " " : ",";
        const std::string u = upper(operands[i]);
        if (!u.empty() && u[0] == '#') {
            pattern += "#data";
            p.value_text = operands[i].substr(1);
        } else if (is_keyword(u)) {
            pattern += u;
        } else {
            pattern += "addr";
            p.value_text = operands[i];
        }
    }
    for (int op = 0; op < 256; ++op) {
        const std::string m = kOpcodes[op].mnemonic;
        if (m == pattern) {
            p.opcode = op;
            p.is_page_jump = m.find("addr") != std::string::npos;
            return p;
        }
        if (m == pattern + "11" && (op & 0x1F) != 0) {
            // JMP/CALL: the first opcode of the family; the page goes into bits 5-7 later.
            p.opcode = op & 0x1F;
            p.is_long_jump = true;
            return p;
        }
    }
    return std::nullopt;
}

struct Context {
    std::map<std::string, int> labels;
    bool final_pass = false;
};

// Value of a number, a label, or either with "+n" / "-n".
bool evaluate(const Context& ctx, std::string text, int& value, std::string& error) {
    text = trim(text);
    if (text.empty()) {
        error = "missing value";
        return false;
    }
    size_t split = text.find_first_of("+-", 1);
    int offset = 0;
    if (split != std::string::npos) {
        int rest = 0;
        if (!evaluate(ctx, text.substr(split + 1), rest, error)) return false;
        offset = text[split] == '+' ? rest : -rest;
        text = trim(text.substr(0, split));
    }
    const std::string u = upper(text);
    char* end = nullptr;
    long v;
    if (u[0] == '$') {
        v = std::strtol(u.c_str() + 1, &end, 16);
    } else if (u.rfind("0X", 0) == 0) {
        v = std::strtol(u.c_str() + 2, &end, 16);
    } else if (std::isdigit(static_cast<unsigned char>(u[0]))) {
        v = std::strtol(u.c_str(), &end, 10);
    } else {
        auto it = ctx.labels.find(u);
        if (it == ctx.labels.end()) {
            if (ctx.final_pass) {
                error = "unknown label '" + text + "'";
                return false;
            }
            value = 0;
            return true;
        }
        value = it->second + offset;
        return true;
    }
    if (!end || *end != '\0') {
        error = "bad number '" + text + "'";
        return false;
    }
    value = static_cast<int>(v) + offset;
    return true;
}

bool run_pass(std::string_view source, Context& ctx, Assembly& out) {
    std::istringstream in{std::string(source)};
    std::string line;
    int line_number = 0;
    int address = 0;
    auto fail = [&](const std::string& message) {
        out.error = "line " + std::to_string(line_number) + ": " + message;
        return false;
    };
    auto emit = [&](int byte) {
        if (address < 0 || address >= 4096) return false;
        if (ctx.final_pass) out.bytes[static_cast<size_t>(address)] = static_cast<uint8_t>(byte);
        ++address;
        if (address > out.end) out.end = address;
        return true;
    };

    while (std::getline(in, line)) {
        ++line_number;
        std::string text = line.substr(0, line.find(';'));
        // Labels.
        for (;;) {
            text = trim(text);
            size_t colon = text.find(':');
            if (colon == std::string::npos) break;
            const std::string name = upper(trim(text.substr(0, colon)));
            if (name.empty() || name.find(' ') != std::string::npos) return fail("bad label");
            if (!ctx.final_pass) {
                if (ctx.labels.count(name)) return fail("label '" + name + "' defined twice");
                ctx.labels[name] = address;
            }
            text = text.substr(colon + 1);
        }
        if (text.empty()) continue;

        size_t space = text.find_first_of(" \t");
        const std::string word = upper(text.substr(0, space));
        const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
        const std::vector<std::string> operands = split_operands(rest);
        std::string error;

        if (word == ".ORG") {
            if (operands.size() != 1 || !evaluate(ctx, operands[0], address, error)) {
                return fail(error.empty() ? ".org takes one address" : error);
            }
            if (address < 0 || address >= 4096) return fail(".org outside 0..0xFFF");
            continue;
        }
        if (word == ".DB") {
            for (const std::string& operand : operands) {
                int v = 0;
                if (!evaluate(ctx, operand, v, error)) return fail(error);
                if (!emit(v & 0xFF)) return fail("past 0xFFF");
            }
            continue;
        }

        std::optional<Parsed> parsed = match_instruction(word, operands);
        if (!parsed) return fail("unknown instruction '" + trim(text) + "'");
        const int start = address;
        if (parsed->is_long_jump) {
            int target = 0;
            if (!evaluate(ctx, parsed->value_text, target, error)) return fail(error);
            if (!emit(parsed->opcode | ((target >> 3) & 0xE0)) || !emit(target & 0xFF)) {
                return fail("past 0xFFF");
            }
        } else {
            if (!emit(parsed->opcode)) return fail("past 0xFFF");
            if (kOpcodes[parsed->opcode].length == 2) {
                int v = 0;
                if (!evaluate(ctx, parsed->value_text, v, error)) return fail(error);
                if (parsed->is_page_jump && ctx.final_pass &&
                    (v & 0xF00) != ((start + 1) & 0xF00)) {
                    return fail("jump target outside the operand's page");
                }
                if (!emit(v & 0xFF)) return fail("past 0xFFF");
            }
        }
    }
    return true;
}

}  // namespace

int Assembly::label(const std::string& name) const {
    auto it = labels.find(upper(name));
    return it == labels.end() ? -1 : it->second;
}

Assembly assemble(std::string_view source) {
    Assembly out;
    out.bytes.assign(4096, 0);
    Context ctx;
    if (!run_pass(source, ctx, out)) return out;
    ctx.final_pass = true;
    out.end = 0;
    if (!run_pass(source, ctx, out)) return out;
    out.labels = ctx.labels;
    return out;
}

std::vector<uint8_t> assemble_or_fail(std::string_view source) {
    Assembly a = assemble(source);
    if (!a.ok()) ADD_FAILURE() << "assembly failed: " << a.error;
    return a.bytes;
}

}  // namespace zelvik::test
