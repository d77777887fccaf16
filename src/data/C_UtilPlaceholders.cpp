#include "data/C_Util.h"
#include "data/Placeholders.h"

std::string C_Util::ReplaceTempText(std::string_view text, const std::vector<std::string>& values) {
    return Placeholders::fill(text, Placeholders::findTempMarks(text), values);
}
