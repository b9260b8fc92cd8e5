// Every reader of a game message over arbitrary bytes: the first byte chooses the order of
// readers, the rest is the message body after its length field.
#include <cstddef>
#include <cstdint>

#include "WSTransData.h"

using HttpDataTrans::WSTransData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 70000)
        return 0;
    const uint8_t plan = data[0];
    WSTransData message;
    if (size > 1)
        message.Write(data + 1, static_cast<unsigned short>(size - 1 > 65533 ? 65533 : size - 1));
    WSTransData copy(message);
    copy.readCode();
    for (int i = 0; copy.getReadPos() < copy.getLength(); ++i) {
        const uint16_t before = copy.getReadPos();
        switch ((plan >> (i % 4 * 2)) & 3) {
        case 0: copy.ReadByte(); break;
        case 1: copy.ReadShort(); break;
        case 2: copy.ReadInt(); break;
        default: copy.ReadString(); break;
        }
        if (copy.getReadPos() <= before || copy.getReadPos() > copy.getLength())
            __builtin_trap();  // every read moves on and stays inside the message
    }
    message = copy;
    message.WriteString("tail");
    message.SetPackageSize();
    return 0;
}
