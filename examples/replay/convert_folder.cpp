// convert_folder CONVERTER FOLDER (absolute paths): runs the converter in FOLDER as a user would and presses OK on
// each message box it shows, printing the boxes' text; the exit status is the converter's (1 when
// it had to be stopped). run_headless.sh converts the round trip's picture with it: the Windows
// converter's box waits for a click, under Wine too.
#include <cstdio>

#include "process_runner.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: convert_folder /ABSOLUTE/CONVERTER /ABSOLUTE/FOLDER\n");
        return 2;
    }
    const ProcessResult result = run_process(argv[1], argv[2]);
    for (const std::string& text : result.message_boxes) std::printf("message box: %s\n", text.c_str());
    if (result.exit_status < 0) {
        std::fprintf(stderr, "convert_folder: the converter did not end in time\n");
        return 1;
    }
    return result.exit_status;
}
