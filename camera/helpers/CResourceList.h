#pragma once

#include <memory>
#include <mutex>
#include <vector>

/// Owns objects of any kind. Any thread may use it.
class CResourceList {
public:
    struct Node {
        virtual ~Node() = default;
    };

    void Add(std::unique_ptr<Node> node) {
        const std::scoped_lock lock(m_mutex);
        m_nodes.push_back(std::move(node));
    }

    void FreeAll() {
        const std::scoped_lock lock(m_mutex);
        m_nodes.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Node>> m_nodes;
};
