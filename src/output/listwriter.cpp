#include "output/listwriter.h"

namespace output {

std::unique_ptr<ListWriter> makeListWriter(Output output) {
    const OutputKind& kind = outputKind(output);
    return kind.writer ? kind.writer() : nullptr;
}

QString outputName(Output output) {
    return outputKind(output).name;
}

} // namespace output
