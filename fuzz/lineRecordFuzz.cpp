// Line-record files: any bytes decode without reading outside the data, and
// what is decoded encodes and decodes to the same lines.

#include "fuzzEnv.h"
#include "records/lineRecordFile.h"

using namespace corvale;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines = records::parseLineRecords(fuzz::fuzzBytes(data, size));
    if (static_cast<size_t>(lines.size()) > size / records::lineRecordSize + 1)
        fuzz::fuzzFail("more lines than records");
    for (const QString& line : lines)
        if (line.size() > records::lineRecordMaxLength) fuzz::fuzzFail("line longer than a record");
    const QByteArray again = records::formatLineRecords(lines);
    if (records::parseLineRecords(again) != lines) fuzz::fuzzFail("lines do not round-trip");
    return 0;
}
