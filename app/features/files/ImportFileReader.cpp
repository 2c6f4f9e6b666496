/*
 * Turns the XML reader's load status into a transfer status and a reason that names the quoted
 * path, so light and profile imports report unusable files in the same words.
 */
#include "app/features/files/ImportFileReader.h"

#include "app/xml/XmlReader.h"

namespace vekora {

ImportFileBytes ReadImportFile(const std::filesystem::path& path) {
    ImportFileBytes file;
    // Quoted once up front so every reason names the file the same way.
    const std::string quoted = "\"" + path.string() + "\"";
    switch (xml::ReadXmlFileBytes(path, file.bytes)) {
        case xml::XmlLoadStatus::Ok:
            break;
        case xml::XmlLoadStatus::TooLarge:
            file.status = TransferStatus::TooLarge;
            // The reader's byte limit is shown converted to MiB.
            file.reason = quoted + " is too large (more than " +
                          std::to_string(xml::kMaxXmlFileSize / (1024 * 1024)) + " MiB)";
            break;
        case xml::XmlLoadStatus::Missing:
            file.status = TransferStatus::Missing;
            file.reason = quoted + " is not a readable file";
            break;
        case xml::XmlLoadStatus::NotWellFormed:
            file.status = TransferStatus::NotWellFormed;
            // Same wording as the parser refusal the transfer classes report, so both kinds of bad
            // XML read alike.
            file.reason = NotWellFormedReason(path);
            break;
    }
    // On Ok the status and reason keep their defaults (Ok, empty) and bytes holds the file.
    return file;
}

std::string NotWellFormedReason(const std::filesystem::path& path) {
    return "\"" + path.string() + "\" is not a well-formed XML file";
}

}  // namespace vekora
