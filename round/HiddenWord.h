#pragma once
// One word on the board: a word plate with a letter slot per letter. It
// carries the word's kind (plain, loot, cursed, death, bonanza, dumb-word
// curse, destabilized), shows that kind through the plate's border, a marker
// sprite and a particle effect, reveals its letters, shows timed hints,
// shakes and falls apart when destabilized, and plays one of three reveal
// sequences: satisfying (found), unsatisfying (the round ended without it)
// and cursed (it falls apart or was left cursed).
#include "powers/BoardWord.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace lex {

class AudioSource;
class Collider;
class GameManager;
class HiddenCharacter;
class HiddenWordManager;
class MeshRenderer;
class ParticleEffect;
class Rigidbody;
class RuneManager;
class SpriteRenderer;

class HiddenWord : public BoardWord {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    // Scene-set values: the plate's parts and assets, filled by its template.
    struct Setup {
        Template gibTemplate;
        std::vector<Ref<HiddenCharacter>> hiddenChars;
        Ref<Collider> revealButton;
        Ref<SpriteRenderer> pulsingSprite;
        Ref<ParticleEffect> enhancedVfx;
        Ref<ParticleEffect> lootExplosion;
        Ref<ParticleEffect> revealFirstGlowVfx;
        ImagePtr bonanzaSprite, cursedSprite, deathSprite, lootSprite;
        Ref<MeshRenderer> renderer;
        Ref<AudioSource> audioSource;
        std::vector<Clip> breakClips;
        std::vector<Clip> breakLoot;
        std::vector<Clip> breakDeathWord;
        std::vector<Clip> revealCursed;
        std::vector<Clip> bonanzaSingle;
        std::vector<Clip> curseBreakSingle;
    };

    static constexpr const char* BORDER_COLOR = "_BorderColor";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* GLYPH_COLOR = "GlyphColor";
    static constexpr const char* GIBS_TAG = "Gibs";  // a found word's shattered pieces, swept at the next round
    static constexpr const char* GRAVITY_MOD = "GravityMod";
    // Timings of the sequences.
    static constexpr float REVEAL_FLASH_TIME = 0.2f;
    static constexpr float SATISFY_WAIT = 0.85f;
    static constexpr float DESTROY_DELAY = 1.5f;
    static constexpr float LOOT_EXPLOSION_LIFETIME = 8.0f;
    static constexpr float KIND_EFFECT_LIFETIME = 6.0f;
    static constexpr float GIB_LIFETIME = 4.0f;
    static constexpr float DEATH_SHAKE_TIME = 1.4f;
    static constexpr float DEATH_SHAKE_AMPLITUDE = 0.02f;
    static constexpr float CURSED_SHAKE_TIME = 1.85f;
    static constexpr float CURSED_SHAKE_AMPLITUDE = 0.01f;
    static constexpr float DESTABILIZE_SHAKE_AMPLITUDE = 0.02f;
    static constexpr float FALL_FORCE = 150.0f;
    static constexpr float LOOT_TO_CURSE_FADE_TIME = 1.5f;
    static constexpr float CURSE_BREAK_TIME = 0.25f;
    static constexpr float HINT_TIME = 4.0f;

    explicit HiddenWord(Setup setup);

    void AssignWord(const std::string& s);
    const std::string& GetMyWord() const { return _myWord; }
    void RevealWord();
    void MakeLootWord();
    void MakeDeathWord();
    void MakeCursedWord(bool cheap);
    void MakeBonanzaWord() override;
    bool ApplyDumDumCurse();
    void RemoveCurseOrDumDum() override;
    void DestabilizeWord();
    void HintWord(int numLettersRevealed);
    Routine HintWordRoutine(int numLettersRevealed);
    void RevealFirstActivate() override;
    void RevealFirstDisableSingle();
    void RevealFirstNextLetter() override;
    void RevealFirstDisableAll();
    void CheckForFullySoft();
    void CheckRuneLockStatus();
    void ReArrangeSingle(const Vec3& startPos, const Vec3& endPos);
    Routine ReArrangeRoutine(Vec3 startPos, Vec3 endPos);
    void ScoreAndGold();

    void Interact() override { RevealFirstNextLetter(); }
    void MouseOverStart() override {}
    void MouseOverEnd() override {}
    bool TakesReveal() const override { return true; }

    // The value table: score and gold by number of letters (0 for other lengths).
    static int ScoreFor(std::size_t letters);
    static int GoldFor(std::size_t letters);

    // IsRevealed, IsFullySoftRevealed, IsCursedWord, IsLootWord, IsDumDum and
    // IsBonanzaWord are the board word's (BoardWord).
    bool IsRearranging = false;
    bool IsDeathWord = false;
    bool IsUnstableWord = false;

    // For the board, the scene and the tests.
    const std::vector<Ref<HiddenCharacter>>& HiddenChars() const { return _hiddenChars; }
    std::vector<BoardLetter*> BoardLetters() const override;
    bool CurseAnimationPlaying() const { return _curseAnimationPlaying; }
    const Color& DefaultColor() const { return _defaultColor; }
    const Color& LootColor() const { return _lootColor; }
    const Color& CursedColor() const { return _cursedColor; }
    const Color& DeathColor() const { return _deathColor; }
    const Color& BonanzaColor() const { return _bonanzaColor; }
    const Color& CurseBreakerColor() const { return _curseBreakerColor; }
    float WordMoveTime() const { return _wordMoveTime; }
    float BaseDestabilizeCountdown() const { return _baseDestabilizeCountdown; }

protected:
    void Awake() override;
    void Start() override;

private:
    // The kind's look: marker sprite and colour, the plate's border, the effect's glyph colour.
    void ApplyLook(const ImagePtr& sprite, const Color& markerColor, const Color& border);
    void SetGlyphColor(const Color& color);
    void PlayEffect();
    void PlayRandom(const std::vector<Clip>& clips);
    void DetachFromPlayField();
    void MakeDynamic();

    Routine MarkerRoutine();
    Routine RevealFlashRoutine();
    Routine SatisfyingRoutine();
    Routine UnsatisfyingRoutine();
    Routine CursedRoutine();
    Routine ShakeRoutine(float duration, float amplitude);
    Routine DestabilizeRoutine();
    Routine LootToCurseFadeRoutine();
    Routine CurseBrokenRoutine();
    Routine BonanzaBlockedRoutine();

    Color _defaultColor{0.07f, 0.07f, 0.07f, 1.0f};
    Color _lootColor{1.0f, 0.6f, 0.0f, 1.0f};
    Color _cursedColor{0.75f, 0.05f, 0.75f, 1.0f};
    Color _dumdumColor{0.75f, 0.05f, 0.75f, 1.0f};
    Color _deathColor{0.75f, 0.0f, 0.0f, 1.0f};
    Color _bonanzaColor{0.0f, 0.15f, 0.75f, 1.0f};
    Color _curseBreakerColor{0.3f, 0.75f, 0.0f, 1.0f};
    float _wordMoveTime = 0.5f;
    float _baseDestabilizeCountdown = 15.0f;
    std::string _myWord;
    Template _gibTemplate;
    std::vector<Ref<HiddenCharacter>> _hiddenChars;
    Ref<Collider> _revealButton;
    Ref<SpriteRenderer> _pulsingSprite;
    Ref<GameManager> _gameManager;
    Ref<HiddenWordManager> _hwm;
    Ref<RuneManager> _runeManager;
    Ref<Rigidbody> _rigidbody;
    Ref<ParticleEffect> _enhancedVfx;
    Ref<ParticleEffect> _lootExplosion;
    Ref<ParticleEffect> _revealFirstGlowVfx;
    bool _curseAnimationPlaying = false;
    ImagePtr _bonanzaSprite, _cursedSprite, _deathSprite, _lootSprite;
    Ref<MeshRenderer> _renderer;
    Ref<AudioSource> _audioSource;
    std::vector<Clip> _breakClips;
    std::vector<Clip> _breakLoot;
    std::vector<Clip> _breakDeathWord;
    std::vector<Clip> _revealCursed;
    std::vector<Clip> _bonanzaSingle;
    std::vector<Clip> _curseBreakSingle;
};

}  // namespace lex
