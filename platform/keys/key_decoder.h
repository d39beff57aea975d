// Turns the bytes a terminal sends into BIOS key words and shift flags.
//
// Pure: fed bytes and the time they came, it keeps only what the key in progress needs (the
// sequence or UTF-8 character so far, a pending Escape or Alt, and a carriage return whose
// line feed is the same Enter), so every case can be tested byte by byte without a terminal.
#pragma once

#include <stdint.h>

#include <string_view>
#include <vector>

#include "platform/emulated/pc.h"

class key_decoder {
public:
    // How long a lone Escape waits for the rest of a sequence before it counts as the key.
    static constexpr int64_t escape_timeout_ms = 50;

    // Decodes one byte that came at `now_ms`, appending the keys it completes to `keys`.
    void feed(uint8_t byte, int64_t now_ms, std::vector<pc_key>& keys);
    // Time has passed without a byte: a lone Escape whose wait is over becomes its key, and a
    // sequence left unfinished is dropped.
    void tick(int64_t now_ms, std::vector<pc_key>& keys);
    // The input has ended: what is pending is decoded as it stands.
    void finish(std::vector<pc_key>& keys);
    // When tick has something to do, or -1 when nothing is pending.
    int64_t deadline() const;

private:
    enum class state : uint8_t { ground, escape, csi, ss3, utf8 };

    void ground_byte(uint8_t byte, std::vector<pc_key>& keys);
    void escape_byte(uint8_t byte, std::vector<pc_key>& keys);
    void sequence_byte(uint8_t byte, std::vector<pc_key>& keys);
    void utf8_byte(uint8_t byte, std::vector<pc_key>& keys);
    void end_sequence(uint8_t final, std::vector<pc_key>& keys);
    void emit(pc_key key, std::vector<pc_key>& keys);
    void reset();

    state state_ = state::ground;
    bool alt_ = false;       // Escape came before: the next key is held with Alt
    bool after_cr_ = false;  // a line feed right after a carriage return is the same Enter
    int64_t started_ms_ = 0; // when the pending Escape came
    // A control sequence in progress: its parameters and intermediate bytes.
    static constexpr int max_parameters = 4;
    int32_t parameters_[max_parameters] = {};
    int parameter_count_ = 0;
    bool bracket_ = false; // the Linux console's ESC [ [ form of F1 to F5
    bool ignored_ = false; // no key has this form (or it runs too long): dropped at its end
    int sequence_length_ = 0;
    // A UTF-8 character in progress.
    uint32_t code_point_ = 0;
    int utf8_left_ = 0;
    uint8_t utf8_lead_ = 0;
    int utf8_seen_ = 0;
};

// The keys of a script of terminal bytes that all come at once and then end (numshot's input,
// the web page's scripted keys): no Escape waits for a timeout.
std::vector<pc_key> keys_of_bytes(std::string_view bytes);
