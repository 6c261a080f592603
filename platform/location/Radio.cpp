/*
 * Each request gets the next id and a thread of its own, which reads the country code from the run
 * options and calls back with that id. A code of 0 means that there is no cell.
 */
#include "platform/location/Radio.h"

#include <vector>

#include "platform/base/RunOptions.h"
#include "platform/base/Threads.h"

class RadioConnection {
public:
    explicit RadioConnection(RILRESULTCALLBACK onResult) : m_onResult(std::move(onResult)) {}

    HRESULT AskForCell() {
        const HRESULT id = ++m_lastId;
        m_answers.emplace_back([this, id] { Answer(id); });
        return m_answers.back() ? id : E_FAIL;
    }

private:
    void Answer(HRESULT id) const {
        const RILCELLTOWERINFO cell{host::CurrentRunOptions().mcc};
        if (cell.dwMobileCountryCode != 0)
            m_onResult(RIL_RESULT_OK, id, &cell);
        else
            m_onResult(RIL_RESULT_ERROR, id, nullptr);
    }

    // Declared before m_answers and so destroyed after it: the answering threads still use the
    // callback.
    const RILRESULTCALLBACK m_onResult;
    HRESULT m_lastId = 0;
    std::vector<Thread> m_answers;
};

HRIL RIL_Initialize(RILRESULTCALLBACK onResult) {
    return std::make_shared<RadioConnection>(std::move(onResult));
}

HRESULT RIL_GetCellTowerInfo(const HRIL& radio) {
    return radio ? radio->AskForCell() : E_INVALIDARG;
}

void RIL_Deinitialize(HRIL& radio) {
    radio.reset();
}
