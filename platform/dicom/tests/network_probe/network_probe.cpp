// Reports on stdout the result codes of a verification with the peer on 127.0.0.1 at the
// port given as the argument and of one with no address, as `echo 0`, `unconfigured 1`.
#include <cstdio>
#include <string>

#include "platform/dicom/network.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    using platform::dicom::Peer;
    const Peer peer{"127.0.0.1", std::stoi(argv[1]), "DICOMServer", "Tarvix", 10000};
    std::printf("echo %d\n", platform::dicom::EchoPeer(peer, ""));
    std::printf("unconfigured %d\n", platform::dicom::EchoPeer(Peer{}, ""));
    return 0;
}
