#pragma once

namespace sonvia {

// The index of the channel a page shows, set by the creator before BuildPage.
class ChannelIndexed {
public:
    void SetChannelIndex(int index) { m_channel = index; }
    int GetChannelIndex() const { return m_channel; }

protected:
    int m_channel = 0;
};

} // namespace sonvia
