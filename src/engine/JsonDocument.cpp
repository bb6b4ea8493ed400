/*
 * Builds the document's tree from the callbacks of nlohmann's SAX parser. Open pushes a frame for
 * each object or array and Close pops it, while Place puts every value into the innermost open
 * container. For an object, key runs first and points m_target at the slot that the next value
 * fills. On a syntax error the frames still open are recorded as unfinished, and what was placed
 * so far stays in the document.
 */
#include "engine/JsonDocument.h"

#include <algorithm>

namespace engine {

// The SAX events of the parser, turned into the document's tree.
class JsonDocumentBuilder {
public:
    using Json = JsonDocument::Json;

    explicit JsonDocumentBuilder(JsonDocument& document) : m_document(document) {}

    bool null() { return Place(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Place(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Place(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Place(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Place(Json(value)) != nullptr;
    }
    bool string(Json::string_t& value) { return Place(Json(std::move(value))) != nullptr; }
    bool binary(Json::binary_t& value) { return Place(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // Chooses the slot for the coming value. A new name gets a null member at once, which is what
    // remains if the text breaks off before the value.
    bool key(Json::string_t& name) {
        Frame& frame = m_stack.back();
        frame.name = name;
        auto found = frame.container->find(name);
        if (found == frame.container->end()) {
            m_target = &(*frame.container)[name];
            return true;
        }
        // The first member stays and this one goes to the duplicates. For {"a": {"b": 1, "b": 2}}
        // the tree keeps 1, and a duplicate with path ["a", "b"] receives 2. Frame 0 is skipped
        // because the top value has no name.
        JsonDocument::Duplicate duplicate;
        for (std::size_t i = 1; i < m_stack.size(); ++i)
            duplicate.path.push_back(m_stack[i].nameInParent);
        duplicate.path.push_back(name);
        m_document.m_duplicates.push_back(std::move(duplicate));
        // The pointer stays valid while nested values add further duplicates, because a deque's
        // push_back does not move its elements.
        m_target = &m_document.m_duplicates.back().value;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        // The parser's position counts characters read, so 5 becomes offset 4; 0 stays 0 rather
        // than wrapping round.
        m_document.m_errorOffset = position > 0 ? position - 1 : 0;
        m_document.m_error = error.what();
        for (const Frame& frame : m_stack)
            m_document.m_unfinished.push_back(frame.container);
        return false;
    }

private:
    // An open container. The pointer holds because a parent array gets no new element until its
    // open child is closed.
    struct Frame {
        Json* container;
        std::string nameInParent;  // its member name, or its position in an array
        std::string name;          // the member being read
    };

    // Puts a value where the text has it: the top, the end of the open
    // array, or the member just named.
    Json* Place(Json value) {
        if (m_stack.empty()) {
            m_document.m_root = std::move(value);
            return &m_document.m_root;
        }
        Json* container = m_stack.back().container;
        if (container->is_array()) {
            container->push_back(std::move(value));
            return &container->back();
        }
        *m_target = std::move(value);
        return m_target;
    }

    bool Open(Json empty) {
        std::string nameInParent;
        if (!m_stack.empty()) {
            const Frame& parent = m_stack.back();
            // Must be worked out before Place adds the container: with two elements already in the
            // array, the new one is at position "2".
            nameInParent =
                parent.container->is_array() ? std::to_string(parent.container->size()) : parent.name;
        }
        Json* placed = Place(std::move(empty));
        m_stack.push_back({placed, std::move(nameInParent), {}});
        return true;
    }

    bool Close() {
        m_stack.pop_back();
        return true;
    }

    JsonDocument& m_document;
    std::vector<Frame> m_stack;
    Json* m_target = nullptr;
};

JsonDocument::JsonDocument(std::string_view text) {
    JsonDocumentBuilder builder(*this);
    // The returned flag is not needed, as parse_error has stored the offset that complete() looks
    // at.
    Json::sax_parse(text, &builder);
}

// Compares addresses, so the value must be a reference into this document; a copy would always
// count as finished.
bool JsonDocument::Finished(const Json& value) const {
    return std::find(m_unfinished.begin(), m_unfinished.end(), &value) == m_unfinished.end();
}

}  // namespace engine
