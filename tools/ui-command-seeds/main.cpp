// Seeds for the server UI command fuzz target: command bodies (the tagged values after the
// command word) for the UI-script command (requests, opening, records of the stream form) and
// the UI-file command (archives of the window and label sets, other kinds), and their damaged
// shapes: cut short, wrong tags, counts beyond the data, an empty archive.
#include <cstdio>
#include <string>

#include "FixtureFile.h"

using namespace vqfixture;

namespace {

// Tagged big-endian values as engine-protocol streams carry them.
struct Body {
    std::string out;
    Body& u8(uint8_t v)
    {
        out += char(0x02);
        out += char(v);
        return *this;
    }
    Body& u16(uint16_t v)
    {
        out += char(0x03);
        putU16BE(out, v);
        return *this;
    }
    Body& i32(int32_t v)
    {
        out += char(0x04);
        putU32BE(out, uint32_t(v));
        return *this;
    }
    Body& str(const std::string& s)
    {
        out += char(0x06);
        putU16BE(out, uint16_t(s.size()));
        out += s;
        return *this;
    }
    Body& data(const std::string& s)
    {
        out += char(0x07);
        putU16BE(out, uint16_t(s.size()));
        out += s;
        return *this;
    }
    Body& record(const std::string& path, uint8_t type, uint8_t method, const std::string& argument)
    {
        return str(path).u8(type).u8(method).str(argument);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz corpus folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/ui_file_command";
    bool ok = true;
    auto seed = [&](const char* name, const std::string& bytes) { ok &= writeFile(dir, name, bytes); };

    // The UI-script command: a request, opening it, records.
    seed("request_window", Body().u16(10).i32(5).out);
    seed("open_last", Body().u16(13).out);
    const std::string records = Body()
                                    .u16(14)
                                    .u8(6)
                                    .record("6", 5, 102, "0")
                                    .record("6", 5, 100, "10-20")
                                    .record("", 0, 105, "5-5")
                                    .record("5", 0, 3, "title")
                                    .record("6", 5, 104, "#abc#-$12$")
                                    .record("6", 0, 103, "")
                                    .out;
    seed("records", records);
    seed("records_cut", records.substr(0, records.size() / 2));
    seed("records_count_beyond", Body().u16(14).u8(200).record("6", 5, 102, "1").out);
    seed("request_by_record", Body().u16(14).u8(1).record("6", 5, 107, "6-0").out);
    seed("unknown_subcode", Body().u16(99).i32(5).out);
    seed("wrong_tags", Body().i32(10).u16(5).out);

    // The UI-file command: archives that open a label and a window, then damaged ones.
    seed("archive_label", Body().u8(45).i32(6).u16(0).data("PK\3\4 not really a zip").out);
    seed("archive_window", Body().u8(45).i32(5).u16(0).data("PK").out);
    seed("archive_empty", Body().u8(45).i32(6).u16(0).data("").out);
    seed("archive_without_data", Body().u8(45).i32(6).out);
    seed("archive_negative_id", Body().u8(45).i32(-1).u16(0).data("PK").out);
    seed("other_kind", Body().u8(44).i32(6).u16(0).data("PK").out);
    std::string cutBlock = Body().u8(45).i32(6).u16(0).out;
    cutBlock += char(0x07);
    putU16BE(cutBlock, 4000);
    cutBlock += "short";
    seed("archive_block_beyond", cutBlock);
    return ok ? 0 : 1;
}
