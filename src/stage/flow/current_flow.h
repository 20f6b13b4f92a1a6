#pragma once
// The stage's current character, flow instance and command instance, which
// the engine sets while it steps or starts flows and the executors read.
// Starting or stepping flows can nest (a flow operation starts another
// character's flows, a death steps the death flows): each entry keeps what
// its caller had and gives it back on every way out, so no caller is left
// pointing at another object, or at one removed meanwhile. Inline: every
// character's flow step of every sub-step makes one.
#include "stage/objects/stage_state.h"

class CurrentFlowObjects {
public:
    CurrentFlowObjects() {
        const cStageState& stage = StageState();
        m_lpChara = stage.m_lpCurChara;
        m_lpFlow = stage.m_lpCurFlow;
        m_lpCmd = stage.m_lpCurCmd;
    }
    ~CurrentFlowObjects() {
        cStageState& stage = StageState();
        stage.m_lpCurChara = m_lpChara;
        stage.m_lpCurFlow = m_lpFlow;
        stage.m_lpCurCmd = m_lpCmd;
    }
    CurrentFlowObjects(const CurrentFlowObjects&) = delete;
    CurrentFlowObjects& operator=(const CurrentFlowObjects&) = delete;

private:
    cChara* m_lpChara;
    cFlowInst* m_lpFlow;
    cCmdInst* m_lpCmd;
};
