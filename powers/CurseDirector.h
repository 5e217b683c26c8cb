#pragma once
// What the curses ask of the run director and its board: whether the run is
// HardCore (no high stakes then), the goal raised, the faster countdown set
// or cleared, a curse written into the cell's loot record, a death word
// chosen, and the board's words offered one by one to the dumb-word curse.
// The director (round/GameManager) implements it; a curse looks it up in its
// own scene each time, so it never holds on to a director that has gone.
namespace lex {

class Component;

class CurseDirector {
public:
    virtual ~CurseDirector() = default;

    // The director of the piece's scene; none in a scene without a run.
    static CurseDirector* Of(const Component& piece);

    virtual bool GetHardCoreStatus() const = 0;
    virtual void IncreaseGoal(int amt) = 0;
    virtual void FasterCountdown(bool b) = 0;
    virtual void AddLootToIndex(int miscIndex) = 0;
    virtual void AssignDeathWord() = 0;
    // The words on the board now, in board order; the dumb-word curse tries
    // each by its place (true when the word took the curse).
    virtual int BoardWordCount() const = 0;
    virtual bool ApplyDumDumCurse(int wordIndex) = 0;
};

}  // namespace lex
